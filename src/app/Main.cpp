// The program's entry point.
#include <windows.h>

#include "app/Vrilo3Shell.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    v3::app::Vrilo3Shell shell;
    return shell.run();
}
