// Program entry: the application frame, the main window and the About box, then the message loop.
#include "Application.h"
#include "MainIcon.h"
#include "Unit1.h"
#include "Unit3.h"

#ifdef OSTARIL_QUIT_AFTER_FIRST_PAINT  // a benchmark build only
#include "FirstPaint.h"
#endif

int main(int argc, char** argv)
{
    // The command line is not read: the toolkit sees the program's name alone.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argc > 0 ? argv[0] : const_cast<char*>("ostaril"), nullptr};
    TApplication app(toolkitArgc, toolkitArgv);
    QGuiApplication::setApplicationName(QStringLiteral("ostaril"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ostaril"));

    try {
        app.setWindowIcon(MainIcon());
        Application::SetTitle(QStringLiteral("Ostaril de festivos en Colombia"));
        TForm1 form;
        TAboutBox about;
#ifdef OSTARIL_QUIT_AFTER_FIRST_PAINT
        QuitAfterFirstPaint(form);
#endif
        form.show();
        return app.exec();
    } catch (const std::exception& error) {
        Application::ShowStartupError(error);
        return 1;
    }
}
