// The program: the application frame and the main window, then the message loop.
#include "Program.h"

#include "Application.h"
#include "MainIcon.h"
#include "MainWindow.h"
#include "MonthGridAccessible.h"

namespace {

// In a Wayland session that also serves X11 programs (XWayland), a window can keep itself above
// the others and choose its place only as an X11 client: there the program runs as one, unless
// the user chose the platform.
bool prefersX11()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(accessibleMainWindow), true);
    (void)installed;
    installMonthGridAccessibility();
}

int runProgram(int argc, char** argv, const std::function<void(QWidget&)>& beforeShow)
{
    // The command line is not read: the toolkit sees the program's name alone, and the platform
    // where the program chooses it.
    char platformOption[] = "-platform", x11[] = "xcb";
    char* toolkitArgv[] = {argc > 0 ? argv[0] : const_cast<char*>("ostaril"), platformOption, x11, nullptr};
    int toolkitArgc = prefersX11() ? 3 : 1;
    if (toolkitArgc == 1)
        toolkitArgv[1] = nullptr;
    QApplication app(toolkitArgc, toolkitArgv);
    QGuiApplication::setApplicationName(QStringLiteral("ostaril"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ostaril"));

    try {
        installAccessibility();
        Application::installToolkitTranslations();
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
