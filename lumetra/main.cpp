// Lumetra: the tube viewer. Shows the tube the calculator handed over in lumetra.dat, placed
// beside the calculator's window by the command line (alignment=, x=, y=).
#include "lumetra/ui/startup.h"

#include <QApplication>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <dlfcn.h>
#include <link.h>

namespace {

// The leak check runs when the program has ended, after the OpenGL driver's modules were unloaded
// with the display: what they leave could then be told apart from the program's own leaks by
// nothing (its frames name no module), and scripts/lsan.supp could not leave it out. So in the
// sanitizer build every module loaded when the window closes stays loaded until the end.
void KeepModulesLoadedUntilExit()
{
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace
#define PV_KEEP_MODULES_LOADED 1
#endif
#endif

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumetra"));
    QStringList parameters = QApplication::arguments();
    if (!parameters.isEmpty())
        parameters.removeFirst();
    const auto windows =
        lumetra::StartLumetra(lumetra::DefaultGraphicsSetup(parameters, QApplication::applicationDirPath()));
    const int status = QApplication::exec();
#ifdef PV_KEEP_MODULES_LOADED
    KeepModulesLoadedUntilExit();
#endif
    return status;
}
