#pragma once
// Every control of the widget layer.
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/Control.h"
#include "ui/Dispatch.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Lists.h"
#include "ui/Loupe.h"
#include "ui/Swatches.h"
#include "ui/Texts.h"
