// Lumetra: the tube viewer. Shows the tube the calculator handed over in lumetra.dat, placed
// beside the calculator's window by the command line (alignment=, x=, y=).
#include "lumetra/ui/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumetra"));
    QStringList parameters = QApplication::arguments();
    if (!parameters.isEmpty())
        parameters.removeFirst();
    const auto windows =
        lumetra::StartLumetra(lumetra::DefaultGraphicsSetup(parameters, QApplication::applicationDirPath()));
    return QApplication::exec();
}
