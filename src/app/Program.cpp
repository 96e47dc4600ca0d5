// The program: the application frame and the main window, then the message loop.
#include "Program.h"

#include "Application.h"
#include "MainIcon.h"
#include "MainWindow.h"

int runProgram(int argc, char** argv, const std::function<void(QWidget&)>& beforeShow)
{
    // The command line is not read: the toolkit sees the program's name alone.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argc > 0 ? argv[0] : const_cast<char*>("ostaril"), nullptr};
    GuardedApplication app(toolkitArgc, toolkitArgv);
    QGuiApplication::setApplicationName(QStringLiteral("ostaril"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ostaril"));

    try {
        app.setWindowIcon(MainIcon());
        Application::setTitle(QStringLiteral("Ostaril de festivos en Colombia"));
        MainWindow window;  // it makes its About box when the box is first shown
        if (beforeShow)
            beforeShow(window);
        window.show();
        return app.exec();
    } catch (const std::exception& error) {
        Application::showStartupError(error);
        return 1;
    }
}
