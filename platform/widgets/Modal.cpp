#include "platform/widgets/Modal.h"

#include <QApplication>
#include <algorithm>
#include <QDialog>
#include <QVBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>

namespace ui {

namespace {
ModalInterceptor* g_interceptor = nullptr;
QPointer<QWidget> g_mainWindow;
// The window a modal dialog that just ended hands the activation back to: until the window
// manager has given it back, no window of the program is active, and a message shown then
// (the "saved" after a dialog's save) would go to the main window, whose activation on its
// close raises the main window over the window the person works in.
QPointer<QWidget> g_returnTo;
constexpr const char* kText = "qx_dialog_text";
constexpr const char* kResult = "qx_button_result";
} // namespace

int ExecModal(QDialog& dialog)
{
    const QPointer<QWidget> back = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = g_interceptor ? g_interceptor->Exec(dialog) : dialog.exec();
    // A screen's window (a dialog's own messages keep their ways).
    g_returnTo = back && back->isVisible() && !qobject_cast<QDialog*>(back.data()) ? back : nullptr;
    return result;
}

ModalInterceptor* SetModalInterceptor(ModalInterceptor* interceptor)
{
    ModalInterceptor* old = g_interceptor;
    g_interceptor = interceptor;
    return old;
}

void SetMainWindow(QWidget* w) { g_mainWindow = w; }
QWidget* MainWindow() { return g_mainWindow; }

QWidget* DialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow()) {
        g_returnTo = nullptr;
        return w;
    }
    if (g_returnTo && g_returnTo->isVisible())
        return g_returnTo;
    return g_mainWindow;
}

void CentreOnMainWindow(QWidget& w)
{
    QRect area;
    if (g_mainWindow && g_mainWindow != &w)
        area = g_mainWindow->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (!area.isValid())
        return;
    QPoint at = area.center() - QPoint(w.width() / 2, w.height() / 2);
    // Never partly off the screen (a main window moved aside, a tall dialog).
    if (QScreen* s = g_mainWindow && g_mainWindow->screen() ? g_mainWindow->screen() : QGuiApplication::primaryScreen()) {
        const QRect screen = s->availableGeometry();
        at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - w.width())));
        at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - w.height())));
    }
    w.move(at);
}

void FitTitle(QWidget& w)
{
    // The window manager's title font is its own: a third more than the window's bold one
    // leaves room for it.
    QFont title = w.font();
    title.setBold(true);
    w.setMinimumWidth(QFontMetrics(title).horizontalAdvance(w.windowTitle()) * 4 / 3 + 140);
}

void CentreOnScreen(QWidget& w)
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        w.move(s->availableGeometry().center() - QPoint(w.width() / 2, w.height() / 2));
}

void PlaceUnder(QWidget& w, const QWidget& anchor)
{
    const bool rtl = anchor.layoutDirection() == Qt::RightToLeft;
    const QPoint corner = anchor.mapToGlobal(rtl ? QPoint(anchor.width(), anchor.height()) : QPoint(0, anchor.height()));
    QPoint at(rtl ? corner.x() - w.width() : corner.x(), corner.y());
    if (QScreen* s = anchor.screen() ? anchor.screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - w.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - w.height())));
    }
    w.move(at);
}

void SetDialogText(QWidget& dialog, const QString& text) { dialog.setProperty(kText, text); }
QString DialogText(const QWidget& dialog) { return dialog.property(kText).toString(); }

void SetButtonResult(QWidget& button, int result) { button.setProperty(kResult, result); }

int ButtonResult(const QWidget& button)
{
    const QVariant v = button.property(kResult);
    return v.isValid() ? v.toInt() : -1;
}

void ExecScreenModal(QWidget* screen, QWidget* owner)
{
    // Closing the dialog (its title bar's button, Esc that no box of the screen took) closes
    // the screen, which may refuse as it would in a child window of its own.
    struct Host : QDialog {
        QWidget* screen;
        Host(QWidget* parent, QWidget* s) : QDialog(parent), screen(s) {}
        void reject() override
        {
            if (screen->isVisible())
                screen->close();
            else
                QDialog::reject();
        }
    } host(owner ? owner : DialogParent(), screen);
    host.setObjectName(screen->objectName() + QStringLiteral("_Host"));
    host.setWindowTitle(screen->windowTitle());
    host.setLayoutDirection(Qt::RightToLeft);
    auto* l = new QVBoxLayout(&host);
    l->setContentsMargins(0, 0, 0, 0);
    screen->setParent(&host, Qt::Widget);
    l->addWidget(screen);
    // The screen's own closing (Esc, its back button), once it let itself close, closes the
    // dialog.
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    struct Closer : QObject {
        QDialog* d;
        explicit Closer(QDialog* dlg) : d(dlg) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Hide)
                d->done(QDialog::Rejected);
            return false;
        }
    } closer(&host);
    screen->installEventFilter(&closer);
    host.resize(screen->sizeHint().expandedTo(QSize(560, 420)));
    CentreOnMainWindow(host);
    screen->show();
    ExecModal(host);
    screen->removeEventFilter(&closer);
    screen->setParent(nullptr);
}

} // namespace ui
