// Stands in for the viewer in the hand-over test: writes its working folder and its arguments,
// one a line, to "viewer_call.txt" in its working folder (complete or not at all). With the
// variable VIEWER_STANDIN_STAYS set it then runs, as the viewer does, until a signal ends it.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

int main(int argc, char **argv)
{
    const std::filesystem::path folder = std::filesystem::current_path();
    {
        std::ofstream out(folder / "viewer_call.tmp", std::ios::binary);
        out << folder.string() << '\n';
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
    }
    std::error_code error;
    std::filesystem::rename(folder / "viewer_call.tmp", folder / "viewer_call.txt", error);
    if (std::getenv("VIEWER_STANDIN_STAYS"))
        for (;;)
            ::pause();
    return error ? 1 : 0;
}
