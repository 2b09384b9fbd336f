/*
 * Shows small figure windows with a balloon of clickable topics and decides what they say:
 * business alerts in one, today's reminders in a second, reminders due this very minute in a
 * third. A connection must be set first. CreateXmanJoblist then fills the alerts, using counts
 * from the hooks, and ShowAlertAssistant shows them. FindReminderJob reads the reminders, lists
 * the day's and starts a timer that waits for a full minute before the regular minute checks
 * begin. AssisLoad tells the shared scan which of the two reminder lists it is filling, and a
 * clicked topic leaves through the hooks by its id.
 */
#include "core/UAssistant.h"

#include "core/ErrorLog.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/system/Clock.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------
// The window

namespace {

// The drawn character: a robed figure in the colour its character file names.
class Figure : public QWidget {
public:
    // The paths below use fixed coordinates inside this 90 by 110 box, so the size and the shapes
    // have to change together.
    explicit Figure(QWidget* parent) : QWidget(parent) { setFixedSize(90, 110); }
    QColor robe = QColor(0x3b, 0x4f, 0x9c);
    bool hat = true;

    // What the figure covers: its robe, head and hat.
    QRegion Outline() const
    {
        QPainterPath all = robePath();
        // One pixel wider than the painted head, so that the mask does not cut its smoothed edge.
        all.addEllipse(QPoint(45, 38), 14, 14);
        if (hat)
            all.addPath(hatPath());
        return QRegion(all.toFillPolygon().toPolygon(), Qt::WindingFill);
    }

protected:
    static QPainterPath triangle(QPointF top, QPointF left, QPointF right)
    {
        QPainterPath t;
        t.moveTo(top);
        t.lineTo(left);
        t.lineTo(right);
        t.closeSubpath();
        return t;
    }
    static QPainterPath robePath() { return triangle({45, 40}, {15, 108}, {75, 108}); }
    static QPainterPath hatPath() { return triangle({45, 0}, {28, 28}, {62, 28}); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Later shapes cover earlier ones: the head lies over the tip of the robe, the beard over
        // both, and the hat over the top of the head.
        p.fillPath(robePath(), robe);
        p.setBrush(QColor(0xf1, 0xc2, 0x9a));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(45, 38), 13, 13);
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(36, 44, 18, 22));  // beard
        p.setBrush(Qt::black);
        p.drawEllipse(QPoint(40, 35), 2, 2);
        p.drawEllipse(QPoint(50, 35), 2, 2);
        if (hat)
            p.fillPath(hatPath(), robe.darker(130));
    }
};

QString balloonStyle()
{
    // The selector names the object because a plain QFrame rule would also reach the QLabel
    // inside, which is a QFrame too, and draw a second border round the title.
    return QStringLiteral("QFrame#Balloon { background: #fffde7; border: 1px solid #8d8d6a; border-radius: 8px; }");
}

} // namespace

TAssistantWindow::TAssistantWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    balloon_ = new QFrame(this);
    balloon_->setObjectName(QStringLiteral("Balloon"));
    balloon_->setStyleSheet(balloonStyle());
    auto* bl = new QVBoxLayout(balloon_);
    title_ = new QLabel(balloon_);
    title_->setWordWrap(true);
    QFont bold = font();
    bold.setBold(true);
    title_->setFont(bold);
    topics_ = new QListWidget(balloon_);
    topics_->setFrameShape(QFrame::NoFrame);
    topics_->setWordWrap(true);
    topics_->setStyleSheet(QStringLiteral("QListWidget { background: transparent; color: #0b3d91; }"));
    topics_->setCursor(Qt::PointingHandCursor);
    bl->addWidget(title_);
    bl->addWidget(topics_);
    // With the width fixed, wrapped titles and topics grow downwards only. The balloon starts
    // hidden and needs OpenBalloon.
    balloon_->setFixedWidth(260);
    balloon_->hide();
    v->addWidget(balloon_);
    figure_ = new Figure(this);
    figure_->setObjectName(QStringLiteral("Figure"));
    // The window is not resized when a gesture moves the figure, so its moves are watched here to
    // carry the mask along.
    figure_->installEventFilter(this);
    v->addWidget(figure_, 0, Qt::AlignRight);
    connect(topics_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit TopicClick(item->data(Qt::UserRole).toInt()); });

    Menu = new QMenu(this);
    ShowAgain = Menu->addAction(QStringLiteral("نمايش دوباره تذکرات"));
    TurnOff = Menu->addAction(QString());
    connect(ShowAgain, &QAction::triggered, this, &TAssistantWindow::OpenBalloon);
    // The balloon is closed before the window hides, so that balloonOpen_ does not stay true for a
    // window nobody sees.
    connect(TurnOff, &QAction::triggered, this, [this] {
        CloseBalloon();
        hide();
    });
}

// Returns false before anything is changed when the file is missing or cannot be opened, so the
// former character stays. Otherwise the file's base name is the name until a Name line replaces
// it.
bool TAssistantWindow::LoadCharacter(const QString& file)
{
    QFile f(file);
    if (!QFileInfo::exists(file) || !f.open(QIODevice::ReadOnly))
        return false;
    // The character file: "key=value" lines (Name, Colour, Hat).
    auto* fig = static_cast<Figure*>(figure_);
    name_ = QFileInfo(file).completeBaseName();
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines without "=" and lines with nothing before it. Only the first "=" splits, so
        // a value may hold more of them.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower(), value = line.mid(eq + 1).trimmed();
        // Keys match in any letter case. A colour Qt does not know, or a key that is absent,
        // leaves the figure as it was; the hat is off only for the value "0".
        if (key == u"name")
            name_ = value;
        else if (key == u"colour" && QColor::isValidColorName(value))
            fig->robe = QColor::fromString(value);
        else if (key == u"hat")
            fig->hat = value != u"0";
    }
    character_ = file;
    fig->update();
    adjustSize();
    return true;
}

void TAssistantWindow::SetTitle(const QString& title) { title_->setText(title); }
QString TAssistantWindow::Title() const { return title_->text(); }
void TAssistantWindow::ClearTopics() { topics_->clear(); }

void TAssistantWindow::AddTopic(const QString& text, int id)
{
    // Giving the list as parent appends the item and hands over its ownership.
    auto* item = new QListWidgetItem(text, topics_);
    item->setData(Qt::UserRole, id);
}

int TAssistantWindow::TopicCount() const { return topics_->count(); }
// For this and the next two methods i must be from 0 to TopicCount() - 1, since item() gives null
// outside that range.
QString TAssistantWindow::TopicText(int i) const { return topics_->item(i)->text(); }
int TAssistantWindow::TopicId(int i) const { return topics_->item(i)->data(Qt::UserRole).toInt(); }
// Emits the list's own signal, so a click made by code takes the same path to TopicClick as one by
// mouse.
void TAssistantWindow::ClickTopic(int i) { emit topics_->itemClicked(topics_->item(i)); }

void TAssistantWindow::updateMask()
{
    // Only the balloon and the figure show: without a compositing window manager the
    // translucent rest would be drawn black.
    QRegion shown = static_cast<Figure*>(figure_)->Outline().translated(figure_->pos());
    if (balloon_->isVisible()) {
        QPainterPath round;
        round.addRoundedRect(QRectF(balloon_->geometry()).adjusted(0, 0, 1, 1), 8, 8);   // its border's corners
        shown += QRegion(round.toFillPolygon().toPolygon());
    }
    // The mask also decides where the mouse counts: clicks on the empty part go to whatever lies
    // behind.
    setMask(shown);
}

void TAssistantWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    updateMask();
}

bool TAssistantWindow::eventFilter(QObject* o, QEvent* e)
{
    if (o == figure_ && (e->type() == QEvent::Move || e->type() == QEvent::Show))
        updateMask();   // a gesture moves the figure
    return QWidget::eventFilter(o, e);
}

void TAssistantWindow::OpenBalloon()
{
    // A child counts as visible only while its window is shown, so the window comes first;
    // otherwise updateMask would leave the balloon out.
    if (!isVisible())
        show();
    balloon_->show();
    balloonOpen_ = true;
    // The size is settled before the mask is drawn from it. The signal comes last, because its
    // listener starts a gesture from the figure's final place.
    adjustSize();
    updateMask();
    emit BalloonShow();
}

void TAssistantWindow::CloseBalloon()
{
    balloon_->hide();
    balloonOpen_ = false;
    adjustSize();
    updateMask();
}

void TAssistantWindow::Play(const QString& animation)
{
    // The name is remembered even when no gesture starts. One asked for during another is dropped:
    // it would take the displaced position as its home and leave the figure shifted.
    last_ = animation;
    if (!isVisible() || playing_)
        return;
    // A gesture: a short move towards its side and back.
    QPoint d(0, 0);
    // Only the ending of the name counts, in any letter case: "aaGestureUp" moves the figure 8
    // pixels up, while a name with no direction gives a nod of 4 pixels up.
    const QString a = animation.toLower();
    if (a.endsWith(u"up"))
        d = {0, -8};
    else if (a.endsWith(u"down"))
        d = {0, 8};
    else if (a.endsWith(u"left"))
        d = {-8, 0};
    else if (a.endsWith(u"right"))
        d = {8, 0};
    else
        d = {0, -4};
    auto* out = new QPropertyAnimation(figure_, "pos");
    const QPoint at = figure_->pos();
    out->setDuration(150);
    out->setStartValue(at);
    out->setEndValue(at + d);
    auto* back = new QPropertyAnimation(figure_, "pos");
    back->setDuration(150);
    back->setStartValue(at + d);
    back->setEndValue(at);
    // The group takes ownership of both halves, 150 ms each, and deletes itself with them when it
    // ends. playing_ is cleared only then, with the figure back at its start.
    auto* g = new QSequentialAnimationGroup(this);
    g->setObjectName(QStringLiteral("Gesture"));
    g->addAnimation(out);
    g->addAnimation(back);
    playing_ = true;
    connect(g, &QAbstractAnimation::finished, this, [this] { playing_ = false; });
    g->start(QAbstractAnimation::DeleteWhenStopped);
}

bool TAssistantWindow::Playing(const QString& animation) const { return playing_ && last_ == animation; }

void TAssistantWindow::contextMenuEvent(QContextMenuEvent* e) { Menu->popup(e->globalPos()); }

// ---------------------------------------------------------------------------------------
// The module's assistants

TAssistantHooks& AssistantHooks()
{
    // One set of hooks for the whole program. Each is tested before use here: without Count the
    // counted alerts find nothing, without OpenTopic or ViewReminder a click does nothing, and
    // without PlaySound a beep stands in.
    static TAssistantHooks hooks;
    return hooks;
}

TAssistants::TAssistants(QObject* parent) : QObject(parent)
{
    // Intervals in milliseconds: reminders are looked for every 20 seconds, and their window goes
    // away after 60.
    TaskShowTimer = new sys::Timer(this, 20000);
    TaskHideTimer = new sys::Timer(this, 60000);
    connect(TaskShowTimer, &sys::Timer::Timeout, this, &TAssistants::TaskShowTimerTimer);
    connect(TaskHideTimer, &sys::Timer::Timeout, this, &TAssistants::TaskHideTimerTimer);

    // The windows are created without a parent, so the destructor has to delete them itself.
    Assistant = new TAssistantWindow;
    Assistant->setObjectName(QStringLiteral("Assistant"));
    Assistant->TurnOff->setText(QStringLiteral("X خاموش کردن آقاي "));
    connect(Assistant, &TAssistantWindow::TopicClick, this, &TAssistants::AssistantHintTopicClick);
    connect(Assistant, &TAssistantWindow::BalloonShow, this, [this] { AssistantBalloonShow(Assistant); });

    Assistant1 = new TAssistantWindow;
    Assistant1->setObjectName(QStringLiteral("Assistant1"));
    Assistant1->TurnOff->setText(QStringLiteral("خاموش کردن يادآوري ها"));
    connect(Assistant1, &TAssistantWindow::TopicClick, this, &TAssistants::MyAssistantHintTopicClick);
    connect(Assistant1, &TAssistantWindow::BalloonShow, this, [this] { AssistantBalloonShow(Assistant1); });

    // NowTime is the time of day of Now, so the first condition comes down to the begin date being
    // today or earlier. The second ends a reminder at its own time on the due date: one due today
    // at 09:30 is no longer read at 10:00.
    MsqReminder.SetSQL(QStringLiteral(
        "SELECT * FROM dbo.TaskRemider WHERE UserCode = :UserCode "
        "AND :Now::timestamp >= TR_BeginDate + :NowTime::time "
        "AND :Now::timestamp <= TR_DueDate + TR_Time::time ORDER BY TR_Time, RowId"));
    Ms_TaskRecu.SetSQL(QStringLiteral("SELECT * FROM dbo.Task_Recu WHERE TR_ID = :TR_ID"));
}

TAssistants::~TAssistants()
{
    delete Assistant.data();
    delete Assistant1.data();
    delete TaskAssis.data();
}

void TAssistants::SetConnection(db::Connection* c)
{
    // Setting the same connection again keeps the reminder rows already read; a different one
    // closes them first.
    if (c == conn_)
        return;
    conn_ = c;
    MsqReminder.Close();
    MsqReminder.SetConnection(c);
    Ms_TaskRecu.SetConnection(c);
}

// Builds an alert's text by putting the values into its %d places from left to right, so their
// order must follow the sentence. Kind 2 with {5, 3} speaks of 5 days and 3 cheques, whereas kind
// 3 names the count first.
QString TAssistants::AlertJobText(int kind, const QList<int>& values)
{
    static const char16_t* const texts[] = {
        u"",
        u"آخرين سند شما (سند شماره %d ) قطعي نشده است ",
        u"طي %d روز آينده شما %d فقره چک پرداختي داريد",
        u"از تاريخ سررسيد %d  فقره از چک هاي در جريان وصول شما  بيش از %d روز گذشته است.",
        u"از آخرين تاريخ تهيه پشتيبان دستي شما،حداقل يک روز گذشته است.عمل پشتيبان گيري دوباره بايد انجام شود.",
        u"طي %d روز آينده شما %d فقره چک دريافتي داريد",
        u"موجودي صندوق %d شما منفي شده است ، اين بر خلاف اصول حسابداري است",
        u"موجودي بانک %d شما منفي شده است ، اين بر خلاف اصول حسابداري است",
        u"در انبار شما تعداد %d کالا وجود دارد که موجودي آنها از حد مينيمم کمتر شده است",
        u"در انبار شما تعداد %d کالا وجود دارد که موجودي آنها از حد ماکزيمم بيشر شده است",
        u"در اطلاعات شما سندي وجود دارد که تراز نمي باشد ، لطفاً بررسي نماييد",
        u"در اطلاعات شما تعداد %d فاکتور وجود دارد که تاريخ تسويه آنها قبل از تاريخ امروز مي باشد",
        u"طي %d روز آينده ،شما %d قسط دريافتي داريد",
        u"طي %d روز آينده، شما تعداد %d  تعهدات داريد",
        u"طي %d روز آينده ،شما %d قسط پرداختي داريد",
        u"تاریخ تولد %d نفر از مشتریان شما در %d  روز آینده است.",
        u"تعداد %d فاکتور ارسال نشده به سامانه مودیان در سیستم وجود دارد که %d روز دیگر مهلت ارسال دارند ",
    };
    // The kind is the index into the table, whose entry 0 is only a filler.
    if (kind < 1 || kind > 16)
        return {};
    QString text = QString::fromUtf16(texts[kind]);
    // Values left over once the places are filled are ignored; with too few, a %d stays in the
    // text.
    for (int v : values) {
        const qsizetype at = text.indexOf(u"%d");
        if (at < 0)
            break;
        text.replace(at, 2, QString::number(v));
    }
    return text;
}

// Reads the day limits from the row with the lowest R_ID. False means there is no such row or
// alerts are not activated, and the caller then lists nothing.
bool TAssistants::ReadXmanSettings()
{
    Alert_PCheqe_Date = Alert_InFlow_Date = Alert_Backup_Date = 0;
    db::Query q(conn_);
    q.SetSQL(QStringLiteral("SELECT * FROM dbo.Xman ORDER BY R_ID LIMIT 1"));
    q.Open();
    if (q.IsEmpty() || !q.FieldByName(u"Activate").AsBoolean())
        return false;
    // Only NULL takes the default; a stored 0 stays 0.
    auto day = [&q](QStringView column, int def) {
        const db::Field& f = q.FieldByName(column);
        return qint16(f.IsNull() ? def : f.AsInteger());
    };
    Alert_PCheqe_Date = day(u"PCheqeDate", 5);
    Alert_InFlow_Date = day(u"InFlowDate", 25);
    Alert_Backup_Date = day(u"BackUpDate", 3);
    Alert_DCheqe_Date = day(u"DCheqeDate", 5);
    Alert_Ghest_Date = day(u"GhestDate", 3);
    Alert_FutureCommiment_Date = day(u"FutureCommimentDate", 5);
    Alter_LoanDate = day(u"LoanDate", 5);
    Alter_BrDayDate = day(u"SmsOnBDDate", 5);
    Alter_TaxFactor = day(u"NotSendToTax_DayNum", 4);
    return true;
}

bool TAssistants::ReadXmanSwitch(const QString& column)
{
    db::Query q(conn_);
    q.SetSQL(QStringLiteral("SELECT &Col AS Sw FROM dbo.Xman ORDER BY R_ID LIMIT 1"));
    // A column name cannot be a bound parameter, so it goes into the text as an identifier.
    // Without a row the switch counts as off.
    q.SetMacro(u"Col", db::SqlText::Identifier(column));
    q.Open();
    return !q.IsEmpty() && q.FieldByName(u"Sw").AsBoolean();
}

void TAssistants::addJob(int kind, const QList<int>& values)
{
    // The kind doubles as the topic's id, which is how AssistantHintTopicClick knows what to open.
    Assistant->AddTopic(AlertJobText(kind, values), kind);
    ++XmanJobCount;
}

void TAssistants::CreateXmanJoblist()
{
    // Cleared before the early return, so that no old alerts stay when there is no connection or
    // alerts are off.
    Assistant->ClearTopics();
    XmanJobCount = 0;
    if (!conn_ || !ReadXmanSettings())
        return;
    const QDateTime now = sys::Clock::Now();
    const auto& count = AssistantHooks().Count;
    auto found = [&](int kind, int days) { return count ? count(kind, *conn_, now, days) : 0; };
    struct Check {
        const char* sw;
        int kind;
        qint16 days;
        // Which numbers the alert's sentence takes and in what order, so it has to agree with the
        // texts in AlertJobText.
        enum { DaysCount, CountDays, CountOnly, None } values;
    };
    // The limits are copied into the table here, so it must be built after ReadXmanSettings. The
    // alerts appear in the order of these rows.
    const Check checks[] = {
        {"A_Fix_Sanad", 1, 0, Check::CountOnly},
        {"A_PCheqe", 2, Alert_PCheqe_Date, Check::DaysCount},
        {"A_Inflow", 3, Alert_InFlow_Date, Check::CountDays},
        {"A_BackUp", 4, Alert_Backup_Date, Check::None},
        {"A_DCheqe", 5, Alert_DCheqe_Date, Check::DaysCount},
        {"A_AlertKalaMaxMin", 8, 0, Check::CountOnly},
        {"A_AlertKalaMaxMin", 9, 0, Check::CountOnly},
        {"NotBalanceSanadIsExists", 10, 0, Check::None},
        {"A_NotLiquiFactor", 11, 0, Check::CountOnly},
        {"A_GHest", 12, Alert_Ghest_Date, Check::DaysCount},
        {"A_Loan", 14, Alter_LoanDate, Check::DaysCount},
        {"A_FutureCommiment", 13, Alert_FutureCommiment_Date, Check::DaysCount},
        {"A_SmsOnBD", 15, Alter_BrDayDate, Check::CountDays},
        {"A_ExistsInvoiceToSendForTax", 16, Alter_TaxFactor, Check::CountDays},
    };
    for (const Check& c : checks) {
        if (!ReadXmanSwitch(QString::fromLatin1(c.sw)))
            continue;
        int n = 0;
        if (c.kind == 4) {
            // The manual backup is the server side's: only there is it overdue.
            if (Installation().InstallRole != TInstallRole::Standalone && Installation().InstallRole != TInstallRole::NetworkServer)
                continue;
            // Counts midnights passed, not full 24 hours: with a limit of 3, a backup late on the
            // 1st is overdue from the start of the 4th. If none was ever made it is overdue at
            // once.
            const bool overdue = !Installation().LastManualBackupDate.isValid() || Installation().LastManualBackupDate.daysTo(now) >= c.days;
            n = overdue ? 1 : 0;
        } else
            n = found(c.kind, c.days);
        if (n <= 0)
            continue;
        // With a limit of 5 days and 3 found, DaysCount passes {5, 3} and CountDays {3, 5}.
        switch (c.values) {
        case Check::DaysCount: addJob(c.kind, {c.days, n}); break;
        case Check::CountDays: addJob(c.kind, {n, c.days}); break;
        case Check::CountOnly: addJob(c.kind, {n}); break;
        case Check::None: addJob(c.kind, {}); break;
        }
    }
}

bool TAssistants::prepare(TAssistantWindow* w, const QString& file, const QPoint& at)
{
    // Gives a window its character and place; at is its corner before loading. On failure the
    // window has already been moved but keeps its former character.
    WritingID = 0;
    Writing = false;
    w->move(at);
    const QString path = QDir(AppPaths().AppPath).filePath(file);
    // An empty program folder is refused because a relative path would be looked up in the current
    // directory.
    if (AppPaths().AppPath.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QRect old = w->frameGeometry();
    if (!w->LoadCharacter(path))
        return false;
    const QSize now = w->sizeHint();
    // Loading may change the size, so the window is centred again on its old middle: a width going
    // from 300 to 260 moves the left edge 20 pixels to the right.
    w->move(old.left() + (old.width() - now.width()) / 2, old.top() + (old.height() - now.height()) / 2);
    w->setLayoutDirection(Qt::RightToLeft);
    w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    QFont f = w->font();
    f.setFamily(QStringLiteral("tahoma"));
    w->setFont(f);
    return true;
}

static QSize screenSize()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

bool TAssistants::CreateAssistant()
{
    const QSize s = screenSize();
    // The lower right corner, 150 pixels in from both edges: (1770, 930) on a 1920 by 1080 screen.
    return prepare(Assistant, QStringLiteral("Merlin.aal"), QPoint(s.width() - 150, s.height() - 150));
}

void TAssistants::ShowAlertAssistant()
{
    // Shown first, because Play ignores a hidden window. OpenBalloon then asks for "aaGestureUp"
    // through AssistantBalloonShow, which is dropped while this gesture runs, so the figure moves
    // once.
    Assistant->show();
    Assistant->Play(QStringLiteral("GestureUp"));
    Assistant->OpenBalloon();
}

void TAssistants::HideAlertAssistant(bool clearTopics)
{
    // When the window is already hidden its topics stay, even if clearTopics is set.
    if (!Assistant->isVisible())
        return;
    if (clearTopics)
        Assistant->ClearTopics();
    Assistant->CloseBalloon();
    Assistant->hide();
}

void TAssistants::AssistantHintTopicClick(int topicId)
{
    const auto& open = AssistantHooks().OpenTopic;
    if (!open)
        return;
    switch (topicId) {
    case 1: {
        // The condition is selected, not filtered on: only the highest number dated before today
        // is looked at. If that one is already fixed, nothing opens, even when an earlier one is
        // still open.
        db::Query q(conn_);
        // A NULL Fiexd counts as fixed, a NULL Balance as not balanced.
        q.SetSQL(QStringLiteral("SELECT M_Num, NOT coalesce(Fiexd, true) AND coalesce(Balance, false) "
                                "AND T_BEDEH + T_BESTAN > 0 AS Open FROM dbo.HeadS "
                                "WHERE User_Date < :Today ORDER BY M_Num DESC LIMIT 1"));
        q.ParamByName(u"Today").SetValue(sys::Clock::Today());
        q.Open();
        if (!q.IsEmpty() && q.FieldByName(u"Open").AsBoolean())
            open(1, q.FieldByName(u"M_Num").AsInteger());
        break;
    }
    // Kinds that look some days ahead pass on the limit read by ReadXmanSettings, so the screen
    // can cover the same span as the alert; the others pass 0.
    case 2: open(2, Alert_PCheqe_Date); break;
    case 3: open(3, 0); break;
    case 4: open(4, 0); break;
    case 5: open(5, Alert_DCheqe_Date); break;
    case 8: open(8, 0); break;
    case 9: open(9, 0); break;
    case 10: open(10, 0); break;
    case 11: open(11, 0); break;
    case 12: open(12, Alert_Ghest_Date); break;
    case 13: open(13, Alert_FutureCommiment_Date); break;
    case 14: open(14, Alter_LoanDate); break;
    case 15: open(15, Alter_BrDayDate); break;
    default: break;
    }
}

void TAssistants::AssistantBalloonShow(TAssistantWindow* w)
{
    // Our balloon stands above the character: the gesture is upwards.
    if (!w->Playing(QStringLiteral("aaGestureUp")))
        w->Play(QStringLiteral("aaGestureUp"));
}

// ---------------------------------------------------------------------------------------
// Reminders

static QString minuteText(const QDateTime& now) { return now.toString(QStringLiteral("HH:mm:ss")).left(5); }

void TAssistants::MSQReminderRefresh()
{
    // Rounds to the nearest minute by adding half of one and dropping the seconds: 10:14:40
    // becomes 10:15, 10:14:20 becomes 10:14, and 23:59:40 moves on to 00:00 of the next day.
    QDateTime now = sys::Clock::Now().addSecs(30);
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    MsqReminder.Close();
    MsqReminder.ParamByName(u"UserCode").SetAsString(Session().CurrentUserCode);
    MsqReminder.ParamByName(u"Now").SetValue(now);
    MsqReminder.ParamByName(u"NowTime").SetAsString(now.time().toString(QStringLiteral("HH:mm:ss")));
    MsqReminder.Open();
}

// Scans the reminders already read and adds those that fall today to the window AssisLoad selects.
// Returns whether there were any, and leaves the first sound named among the rows of the right
// time in TaskMelody.
bool TAssistants::CheckDayHaveTask()
{
    TaskMelody.clear();
    // Reopening uses the parameters MSQReminderRefresh bound last, so that has to have run before.
    if (!MsqReminder.Active())
        MsqReminder.Open();
    bool listed = false;
    const QDateTime now = sys::Clock::Now();
    const QDate today = now.date();
    const QString minute = minuteText(now);
    for (MsqReminder.First(); !MsqReminder.Eof(); MsqReminder.Next()) {
        Taskid = MsqReminder.FieldByName(u"RowId").AsInteger();
        const QString time = MsqReminder.FieldByName(u"TR_Time").AsString();
        // While the day's list is made, reminders of this minute or later pass; for the minute
        // check only those of exactly this minute. The times are compared as zero-padded text,
        // which sorts like the clock: at 09:30:45 the minute is "09:30".
        if (AssisLoad ? time != minute : time < minute)
            continue;
        if (TaskMelody.isEmpty())
            TaskMelody = MsqReminder.FieldByName(u"TR_RiminderAlarm").AsString();
        const QDate begin = MsqReminder.FieldByName(u"TR_BeginDate").AsDateTime().date();
        const QDate due = MsqReminder.FieldByName(u"TR_DueDate").AsDateTime().date();
        Ms_TaskRecu.Close();
        Ms_TaskRecu.ParamByName(u"TR_ID").SetAsInteger(Taskid);
        Ms_TaskRecu.Open();
        bool show = false;
        const qint64 days = begin.daysTo(today);
        // Without a recurrence row the reminder shows on its first and its due day only, not on
        // those between. A kind other than "d" and "w" never shows.
        if (Ms_TaskRecu.IsEmpty())
            show = begin == today || due == today;
        else {
            const QString kind = Ms_TaskRecu.FieldByName(u"Rc_Kind").AsString();
            if (kind == u"d") {
                const int every = Ms_TaskRecu.FieldByName(u"Rc_Every").AsInteger();
                // An interval of 3 shows it on days 0, 3, 6 and so on after the begin date. Zero
                // means daily and is tested first, which also avoids dividing by it.
                show = every == 0 || (days >= 0 && days % every == 0);
            } else if (kind == u"w") {
                static const char16_t* const bits[] = {u"Rc_Day_Mo", u"Rc_Day_Tu", u"Rc_Day_We", u"Rc_Day_Th",
                                                       u"Rc_Day_Fr", u"Rc_Day_Sa", u"Rc_Day_Sun"};
                // Qt numbers the days from Monday as 1 to Sunday as 7, so the table starts with
                // Monday.
                const bool onDay = Ms_TaskRecu.FieldByName(QString::fromUtf16(bits[today.dayOfWeek() - 1])).AsBoolean();
                // Weeks are counted from the begin date, not from the calendar's. With 2, days 0
                // to 6 count, 7 to 13 do not, and 14 to 20 count again.
                const int weeks = Ms_TaskRecu.FieldByName(u"Rc_EveryDay").AsInteger();
                // Every week when no interval is given.
                show = onDay && (weeks <= 0 || (days >= 0 && days % (7 * weeks) <= 6));
            }
        }
        if (!show)
            continue;
        const QString text = QStringLiteral("ساعت ") + time + u' ' + MsqReminder.FieldByName(u"Tr_Desc").AsString();
        TAssistantWindow* target = AssisLoad ? TaskAssis.data() : Assistant1.data();
        // The reminder counts as found even when there is no window to list it in.
        if (target)
            target->AddTopic(text, Taskid);
        listed = true;
    }
    return listed;
}

bool TAssistants::CreateTaskAssis()
{
    // The window is built once and its signals connected once; later calls only prepare it again.
    if (!TaskAssis) {
        TaskAssis = new TAssistantWindow;
        TaskAssis->setObjectName(QStringLiteral("TaskAssis"));
        TaskAssis->SetTitle(QStringLiteral("شما اين ساعت ياداوري داريد"));
        TaskAssis->TurnOff->setText(QStringLiteral("خاموش کردن يادآوري ها"));
        connect(TaskAssis, &TAssistantWindow::TopicClick, this, &TAssistants::MyAssistantHintTopicClick);
        connect(TaskAssis, &TAssistantWindow::BalloonShow, this, [this] { AssistantBalloonShow(TaskAssis); });
    }
    // When the character cannot be loaded the user is told and false is returned, but TaskAssis
    // exists all the same.
    if (!prepare(TaskAssis, QStringLiteral("Claude.aal"), QPoint(150, screenSize().height() - 150))) {
        ShowMsg(QStringLiteral("فايل دستيار ياد آوري ها پيدا نشد. "));
        return false;
    }
    return true;
}

void TAssistants::FindReminderJob()
{
    // Makes the scan below list the day into Assistant1. It is set to true again at the end, so
    // that the timer's later scans look for the single minute.
    AssisLoad = false;
    if (!CompanyOptions().TaskReminderIsActive || !conn_)
        return;
    MSQReminderRefresh();
    Assistant1->ClearTopics();
    if (CheckDayHaveTask() && CreateTaskAssis()) {
        Assistant1->SetTitle(QStringLiteral("يادتان باشد امروز بايد به موارد زير رسيدگي نماييد!!!"));
        Assistant1->setLayoutDirection(Qt::RightToLeft);
        // The day's window borrows the character of the minute's window, which is why
        // CreateTaskAssis has to succeed first. It stands 150 pixels higher at the same left edge.
        if (Assistant1->CharacterFile().isEmpty())
            Assistant1->LoadCharacter(TaskAssis->CharacterFile());
        Assistant1->move(150, screenSize().height() - 300);
        Assistant1->OpenBalloon();
        // A second call replaces the waiting timer, so two of them never run side by side.
        delete SyncTime;
        SyncTime = new sys::Timer(this, 1000);
        connect(SyncTime, &sys::Timer::Timeout, this, &TAssistants::OnTimerForSync);
        SyncTime->Start();
    }
    AssisLoad = true;
}

void TAssistants::OnTimerForSync()
{
    // Checked every second until the seconds read 00. Started at 10:14:37, it hands over at
    // 10:15:00, and the 20-second checks then fall at about :20, :40 and :00, so each minute is
    // looked at more than once.
    if (sys::Clock::Now().toString(QStringLiteral("HH:mm:ss")).mid(6, 2) == u"00") {
        SyncTime->Stop();
        TaskShowTimer->Start();
    }
}

void TAssistants::TaskShowTimerTimer()
{
    // The result can be ignored, because the window exists even when its character was not found.
    if (!TaskAssis)
        CreateTaskAssis();
    // Each check lists the current minute afresh; without this the same reminder would be added
    // again 20 seconds later.
    TaskAssis->ClearTopics();
    if (!CompanyOptions().TaskReminderIsActive)
        return;
    if (CheckDayHaveTask()) {
        // A window already open only gets its new topics. The sound below is played at each check
        // that finds a reminder.
        if (!TaskAssis->isVisible()) {
            TaskAssis->show();
            TaskAssis->OpenBalloon();
        }
        if (!TaskMelody.isEmpty() && QFileInfo::exists(TaskMelody)) {
            if (AssistantHooks().PlaySound)
                AssistantHooks().PlaySound(TaskMelody);
            else
                QApplication::beep();
        }
        if (!TaskHideTimer->Enabled())  // a minute after the first showing, not the last
            TaskHideTimer->Start();
    }
    // Once no reminder of this minute or later is left among the rows read, the checks stop until
    // the timer is started again through FindReminderJob.
    if (!ExistsTask())
        TaskShowTimer->Stop();
}

void TAssistants::TaskHideTimerTimer()
{
    // Stopping makes this run once per showing and lets the next showing start the minute anew.
    TaskHideTimer->Stop();
    if (!TaskAssis)
        return;
    TaskAssis->CloseBalloon();
    TaskAssis->hide();
}

// Compares times only and leaves the recurrence aside, so a reminder that is not due today still
// keeps the checks going until its time has passed. It moves the cursor of MsqReminder.
bool TAssistants::ExistsTask()
{
    if (!MsqReminder.Active())
        MsqReminder.Open();
    const QString minute = minuteText(sys::Clock::Now());
    for (MsqReminder.First(); !MsqReminder.Eof(); MsqReminder.Next())
        if (MsqReminder.FieldByName(u"TR_Time").AsString() >= minute)
            return true;
    return false;
}

void TAssistants::MyAssistantHintTopicClick(int topicId)
{
    // The topic's id is the reminder's RowId, as CheckDayHaveTask stored it.
    if (AssistantHooks().ViewReminder)
        AssistantHooks().ViewReminder(topicId);
}
