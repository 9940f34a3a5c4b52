#pragma once
// Face names in the order the font list shows them: as Windows sorts them in
// the Japanese locale without regard to case (taken from the platform under
// Wine). The native tests hold the portable order to it; the Windows tests
// hold the platform's own and the portable one to it.
#include <string>
#include <vector>

namespace ksr {

inline const std::vector<std::string>& FaceNamesInOrder() {
    static const std::vector<std::string> names = {
        "@ＭＳ ゴシック",
        "_Font",
        "1Font",
        "Arial",
        "arial black",
        "Default",
        "DejaVu Sans",
        "DejaVu Sans Mono",
        "HGｺﾞｼｯｸE",
        "HGゴシックM",
        "HG丸ｺﾞｼｯｸM-PRO",
        "IPA Pゴシック",
        "IPAPゴシック",
        "IPAゴシック",
        "IPA明朝",
        "Marlett",
        "MS PGothic",
        "ＭＳ Ｐゴシック",
        "ＭＳ Ｐ明朝",
        "MS UI Gothic",
        "ＭＳ ゴシック",
        "ＭＳ 明朝",
        "OFont",
        "O'Font",
        "Symbol",
        "Tahoma",
        "Times New Roman",
        "TimesNew",
        "Times-Roman",
        "Wingdings",
        "zeta",
        "αlpha",
        "Жfont",
        "アーク",
        "あかり",
        "ガイド",
        "コーポレート",
        "メイリオ",
        "亜細亜",
        "一太郎",
        "游ゴシック",
        "游明朝",
    };
    return names;
}

} // namespace ksr
