#include "platform/widgets/Pages.h"

#include <QEvent>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace ui {

void SizeToPage(const QList<QWidget*>& pages, const QWidget* shown, Qt::Orientations directions)
{
    for (QWidget* page : pages) {
        QSizePolicy p = page->sizePolicy();
        const QSizePolicy::Policy policy = page == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        if (directions & Qt::Horizontal)
            p.setHorizontalPolicy(policy);
        if (directions & Qt::Vertical)
            p.setVerticalPolicy(policy);
        page->setSizePolicy(p);
    }
}

namespace {

// Keeps a tab widget's height to its current page's: a tab widget's own size hint is its
// tallest page's, so the room is capped at the tab bar, the frame and the page shown.
class PageFollower : public QObject {
public:
    explicit PageFollower(QTabWidget* tabs) : QObject(tabs), tabs_(tabs)
    {
        tabs->installEventFilter(this);
        QObject::connect(tabs, &QTabWidget::currentChanged, this, [this] { follow(); });
        follow();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Shown and polished, the pages know their real sizes.
        if (e->type() == QEvent::Show || e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange)
            follow();
        return false;
    }

private:
    void follow()
    {
        QWidget* current = tabs_->currentWidget();
        if (!current)
            return;
        QList<QWidget*> pages;
        for (int i = 0; i < tabs_->count(); ++i)
            pages << tabs_->widget(i);
        SizeToPage(pages, current);
        // The tab widget's minimum is its current page's now (the stack leaves the others out).
        const auto* stack = qobject_cast<QStackedWidget*>(current->parentWidget());
        const int around = tabs_->minimumSizeHint().height() - (stack ? stack->minimumSizeHint().height() : 0);
        tabs_->setMaximumHeight(around + current->sizeHint().expandedTo(current->minimumSizeHint()).height());
    }

    QTabWidget* tabs_;
};

} // namespace

void FollowCurrentPage(QTabWidget* tabs) { new PageFollower(tabs); }

} // namespace ui
