/* Another program holding one of Tarn's files, as a virus scanner, an indexer or an editor does:
 * opens FILE for reading with the sharing SHARE ("rw": read and write, "r": read, "none"), never
 * with delete sharing, holds it HOLD milliseconds, lets go for GAP milliseconds, and again, until
 * the file STOP exists. Waits for FILE to exist and while Tarn's own open keeps it out. Says
 * when it first holds the file, and at the end how often it did.
 * Usage: file_holder FILE SHARE HOLD GAP STOP */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static int exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

int main(int argc, char** argv) {
    if (argc != 6) return 2;
    const char* file = argv[1];
    const DWORD share = strcmp(argv[2], "rw") == 0  ? FILE_SHARE_READ | FILE_SHARE_WRITE
                        : strcmp(argv[2], "r") == 0 ? FILE_SHARE_READ
                                                    : 0;
    const DWORD hold = (DWORD)atol(argv[3]), gap = (DWORD)atol(argv[4]);
    const char* stop = argv[5];
    long held = 0;
    while (!exists(stop)) {
        HANDLE h = CreateFileA(file, GENERIC_READ, share, NULL, OPEN_EXISTING, 0, NULL);
        if (h == INVALID_HANDLE_VALUE) {
            Sleep(5);
            continue;
        }
        /* The test starts Tarn once the file is held. */
        if (++held == 1) printf("holding\n"), fflush(stdout);
        for (DWORD waited = 0; waited < hold && !exists(stop); waited += 10) Sleep(10);
        CloseHandle(h);
        for (DWORD waited = 0; waited < gap && !exists(stop); waited += 10) Sleep(10);
    }
    printf("%ld\n", held);
    return 0;
}
