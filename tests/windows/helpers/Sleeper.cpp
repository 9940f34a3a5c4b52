// A process that only waits, so that tests can find it among the running
// processes under the path it was started with. Ends by itself after a minute.
#include <windows.h>

int main() {
    Sleep(60000);
    return 0;
}
