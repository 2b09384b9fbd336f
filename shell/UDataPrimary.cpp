/*
 * Guides the user through data entry: a column of numbered buttons picks a page from a stack, and
 * the page offers help, a film and a button that opens the matching screen. Tasks() is the table
 * behind this; its index links the column's button, the entry in Pages and the click handlers.
 * Screens are opened through a TActionDispatcher, either the constructor's or the main form's.
 * RefreshButtons updates the enabled states when the window is shown or a page is picked. Closing
 * stores the home page's check box in the settings.
 */
#include "shell/UDataPrimary.h"

#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USysUtils.h"
#include "shell/UActionDispatch.h"
#include "shell/UContact.h"
#include "shell/UMainForm.h"
#include "platform/widgets/Lines.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

// Ends in a line break because VideoClick appends the path, which then stands on a line of its
// own.
const QString TFDataPrimary::kVideoMissing = QStringLiteral("فايل آموزش تصويري در مسير مورد نظر يافت نشد\r\n");
const QString TFDataPrimary::kRegistryError = QStringLiteral("خطا در ثبت اطلاعات در رجيستري");

namespace {

// The name under which the value is stored, so its spelling must stay: under another name, values
// already saved would no longer be found.
const QString kAutoOpenValue = QStringLiteral("ShowTutorail");

// The program's settings key, opened without creating it: whether it holds anything.
bool programKeyExists()
{
    const QSettings key(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Voskarin"),
                        QStringLiteral("Accounting system"));
    return !key.allKeys().isEmpty();
}

// Opens the settings anew on each call, so saveAutoOpen can use it both before and after a write.
bool autoOpenValueExists()
{
    const QSettings key(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Voskarin"),
                        QStringLiteral("Accounting system"));
    return key.contains(kAutoOpenValue);
}

// The home page's picture: three numbered steps joined by arrows.
QPixmap homePicture()
{
    QPixmap pm(360, 150);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fills[3] = {QColor(46, 125, 50), QColor(21, 101, 192), QColor(239, 108, 0)};
    QFont f = p.font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    for (int i = 0; i < 3; ++i) {
        // Right to left: the first step on the right.
        const QRectF r(260 - i * 120, 35, 80, 80);
        p.setPen(Qt::NoPen);
        p.setBrush(fills[i]);
        p.drawEllipse(r);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QString::number(i + 1));
        // The last step has nothing to its left, so two arrows join three circles.
        if (i < 2) {
            p.setPen(QPen(QColor(120, 120, 120), 4, Qt::SolidLine, Qt::RoundCap));
            const qreal y = r.center().y();
            p.drawLine(QPointF(r.left() - 8, y), QPointF(r.left() - 32, y));
            p.drawLine(QPointF(r.left() - 32, y), QPointF(r.left() - 22, y - 8));
            p.drawLine(QPointF(r.left() - 32, y), QPointF(r.left() - 22, y + 8));
        }
    }
    return pm;
}

} // namespace

// One table, built on the first call and shared from then on. An entry's position is its identity:
// PageButtons and Pages use the same index, and the number in the button's caption is that index
// plus one, so a task put in the middle means renumbering the captions after it.
const std::array<TFDataPrimary::TTask, TFDataPrimary::kTaskCount>& TFDataPrimary::Tasks()
{
    // The entries are filled by position: column caption, page name, help topic, film, page
    // caption, action name, withoutRight, text. A null film, as for the barcode task, disables the
    // film button; that task is also the one entry with withoutRight set.
    static const std::array<TTask, kTaskCount> t = {{
        {u"1)تعريف اشخاص و شرکت ها", "Tb_Guy", 1310, "ashkhas.mp4", u"تعريف اشخاص و شرکت ها", "NewGuys", false,
         u"مشتريان، فروشندگان و ساير طرف هاي حساب را با کد، نام، تلفن و نشاني تعريف کنيد. "
         u"هر شخص يک حساب تفصيلي دارد و در فاکتورها و رسيدها از فهرست اشخاص انتخاب مي شود."},
        {u"2)تعريف  انبار کالا", "TB_Anbar", 131812, "anbar.mp4", u"تعريف انبارها", "NewAnbar", false,
         u"انبارهايي را که کالا در آنها نگهداري مي شود تعريف کنيد. "
         u"موجودي هر کالا به تفکيک انبار نگهداري مي شود و هر فاکتور از يک انبار کالا مي گيرد يا به آن مي دهد."},
        {u"3)دسته بندي کالاها", "Tb_Group", 131813, "group_item.mp4", u"تعريف گروه و بخش کالا", "NewGroupItem", false,
         u"کالاها را در گروه ها و بخش ها دسته بندي کنيد تا جستجو، گزارش گيري و قيمت گذاري گروهي ساده شود."},
        {u"4)تعريف کالاها", "Tb_Kala", 131814, "kala.mp4", u"تعريف کالاها", "NewKala", false,
         u"هر کالا را با کد، نام، واحد، گروه، قيمت خريد و فروش و بارکد تعريف کنيد."},
        {u"5) چاپ بارکد", "Tb_Barcode", 131107, nullptr, u"تعريف صفحات چاپ بارکد", "BarCodePrint", true,
         u"صفحه هاي برچسب را تعريف کنيد و بارکد کالاها را براي چسباندن روي کالا چاپ کنيد."},
        {u"6)تعريف بانک ها", "Tb_Bank", 1313, "bank.mp4", u"تعريف بانک ها", "NewBank", false,
         u"حساب هاي بانکي را با نام بانک، شعبه و شماره حساب تعريف کنيد و صورتحساب هر بانک را ببينيد."},
        {u"7)تعريف صندوق ها", "Tb_Sandogh", 1314, "sandogh.mp4", u"تعريف صندوق ها", "NewCash", false,
         u"صندوق هاي نقدي را تعريف کنيد؛ دريافت ها و پرداخت هاي نقدي از اين صندوق ها انجام مي شود."},
        {u"8)تعريف درآمدها", "Tb_Daramad", 1315, "daramad_hazine.mp4", u"تعريف درآمد ها", "NewDaramad", false,
         u"درآمدهاي غير از فروش کالا (مانند اجاره يا خدمات) را تعريف کنيد تا در دريافت ها به کار روند."},
        {u"9)تعريف هزينه ها", "Tb_Hazine", 1316, "daramad_hazine.mp4", u"تعريف هزينه ها", "NewHazineh", false,
         u"هزينه هاي جاري (مانند حقوق، اجاره، آب و برق) را تعريف کنيد تا در پرداخت ها به کار روند."},
        {u"10)فاکتور خريد", "Tb_Kh", 161010, "kharid.mp4", u"ثبت فاکتور خريد", "NewF_KH", false,
         u"کالاهايي را که مي خريد با فاکتور خريد ثبت کنيد؛ موجودي انبار و حساب فروشنده به روز مي شوند."},
        {u"11)فاکتور فروش", "Tb_Fo", 161011, "forosh.mp4", u"ثبت فاکتور فروش", "NewF_FO", false,
         u"فروش کالا را با فاکتور فروش ثبت کنيد؛ موجودي انبار کم و حساب خريدار بدهکار مي شود."},
        {u"12)دريافت وجه", "Tb_DVajh", 171310, "d_vajh.mp4", u"ثبت دريافت وجه", "New_DaryafteVajh", false,
         u"وجهي را که از اشخاص دريافت مي کنيد (نقد، چک يا واريز به بانک) با رسيد دريافت ثبت کنيد."},
        {u"13)پرداخت وجه", "Tb_PVajh", 171311, "P_vajh.mp4", u"ثبت پرداخت وجه", "NewPardakhteVajh", false,
         u"وجهي را که به اشخاص يا بابت هزينه ها مي پردازيد با رسيد پرداخت ثبت کنيد."},
    }};
    return t;
}

TFDataPrimary::TFDataPrimary(QWidget* parent, TActionDispatcher* actions) : TQxForm(parent), actions_(actions)
{
    setObjectName(QStringLiteral("FDataPrimary"));
    setWindowTitle(QStringLiteral("ورود اطلاعات"));
    // The form is destroyed once it closes, so a pointer to it must not be kept past that, and
    // opening it again builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // The client area; the window with its frame is at least 866 by 590.
    setMinimumSize(850, 551);
    resize(850, 551);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    // Right to left: the first item of the row is the right-hand column.
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("Panel_Buttons"));
    column->setFixedWidth(235);
    auto* cv = new QVBoxLayout(column);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(3);
    for (int i = 0; i < kTaskCount; ++i) {
        auto* b = new QPushButton(QString::fromUtf16(Tasks()[i].numbered), column);
        b->setObjectName(QStringLiteral("B_Page%1").arg(i + 1));
        // The caption at the button's leading edge (the style sheet's "left" is mirrored under
        // right to left: the right edge).
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        // The index is captured by value, as the loop variable is gone by the time the button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, i] { ShowPage(i); });
        PageButtons[size_t(i)] = b;
        cv->addWidget(b);
    }
    cv->addStretch();
    B_Exit = new QPushButton(QStringLiteral("خروج"), column);
    B_Exit->setObjectName(QStringLiteral("B_Exit"));
    B_Exit->setToolTip(QStringLiteral("Esc"));
    connect(B_Exit, &QPushButton::clicked, this, &TFDataPrimary::B_ExitClick);
    cv->addWidget(B_Exit);
    outer->addWidget(column);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1, 1);

    Tb_Home = new QWidget(PageControl1);
    Tb_Home->setObjectName(QStringLiteral("Tb_Home"));
    auto* hv = new QVBoxLayout(Tb_Home);
    L_Welcome = new QLabel(Tb_Home);
    L_Welcome->setObjectName(QStringLiteral("L_Welcome"));
    L_Welcome->setWordWrap(true);
    L_Welcome->setText(QStringLiteral(
        "به نرم افزار حسابداري خوش آمديد.\n\n"
        "براي شروع کار، اطلاعات پايه را به ترتيب شماره هاي سمت راست وارد کنيد: ابتدا اشخاص، انبارها، "
        "گروه ها و کالاها، سپس بانک ها، صندوق ها، درآمدها و هزينه ها؛ آنگاه مي توانيد فاکتورهاي خريد و فروش "
        "و دريافت ها و پرداخت ها را ثبت کنيد.\n\n"
        "در صفحه هر مرحله، توضيحات تکميلي و فيلم آموزشي همان مرحله در دسترس است و دکمه پايين صفحه (F4) "
        "پنجره مربوط را باز مي کند."));
    QFont wf = L_Welcome->font();
    wf.setPointSize(wf.pointSize() + 2);
    L_Welcome->setFont(wf);
    hv->addWidget(L_Welcome);
    Img_Home = new QLabel(Tb_Home);
    Img_Home->setObjectName(QStringLiteral("Img_Home"));
    Img_Home->setAlignment(Qt::AlignCenter);
    Img_Home->setPixmap(homePicture());
    hv->addWidget(Img_Home, 1);
    ChB_NotAuto = new QCheckBox(QStringLiteral("بصورت اتوماتيک اين پنجره باز نگردد"), Tb_Home);
    ChB_NotAuto->setObjectName(QStringLiteral("ChB_NotAuto"));
    // Starts unticked and is not loaded from the settings, so closing the window without touching
    // it stores true, meaning open automatically.
    ChB_NotAuto->setChecked(false);
    hv->addWidget(ChB_NotAuto);
    PageControl1->addWidget(Tb_Home);

    // Runs after Tb_Home was added, so home is index 0 of the stack and task i is index i + 1. The
    // code switches by widget and does not depend on these numbers.
    for (int i = 0; i < kTaskCount; ++i)
        PageControl1->addWidget(buildTaskPage(i));

    // Key preview: the keys work wherever the focus is on the screen.
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    f4->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f4, &QShortcut::activated, this, &TFDataPrimary::CurrentTaskClick);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &TFDataPrimary::B_ExitClick);

    PageControl1->setCurrentWidget(Tb_Home);
}

// Fills the task's entry in Pages and returns the page for the constructor to add to the stack.
// ShowPage, RefreshButtons and CurrentTaskClick read these pointers, so all the pages must be
// built before any of them runs.
QWidget* TFDataPrimary::buildTaskPage(int task)
{
    const TTask& t = Tasks()[size_t(task)];
    TTaskPage& p = Pages[size_t(task)];
    const QString name = QString::fromLatin1(t.page);
    p.page = new QWidget(PageControl1);
    p.page->setObjectName(name);
    auto* v = new QVBoxLayout(p.page);

    p.title = new QLabel(QString::fromUtf16(t.caption), p.page);
    p.title->setObjectName(name + QStringLiteral("_Title"));
    QFont tf = p.title->font();
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    p.title->setFont(tf);
    v->addWidget(p.title);

    p.text = new QTextBrowser(p.page);
    p.text->setObjectName(name + QStringLiteral("_Text"));
    p.text->setPlainText(QString::fromUtf16(t.text));
    v->addWidget(p.text, 1);

    auto* row = new QHBoxLayout;
    p.B_Help = new QPushButton(QStringLiteral("توضيحات تکميلي"), p.page);
    p.B_Help->setObjectName(name + QStringLiteral("_Help"));
    connect(p.B_Help, &QPushButton::clicked, this, [this, task] { HelpClick(task); });
    row->addWidget(p.B_Help);
    p.B_Video = new QPushButton(QStringLiteral("مشاهده فيلم آموزشي"), p.page);
    p.B_Video->setObjectName(name + QStringLiteral("_Video"));
    // Set once, since it depends on the table alone; whether the file exists is checked at the
    // click. The help and task buttons get their state from RefreshButtons.
    p.B_Video->setEnabled(t.video != nullptr);
    connect(p.B_Video, &QPushButton::clicked, this, [this, task] { VideoClick(task); });
    row->addWidget(p.B_Video);
    row->addStretch();
    p.B_Task = new QPushButton(QString::fromUtf16(t.caption), p.page);
    p.B_Task->setObjectName(name + QStringLiteral("_Task"));
    p.B_Task->setToolTip(QStringLiteral("F4"));
    connect(p.B_Task, &QPushButton::clicked, this, [this, task] { TaskClick(task); });
    row->addWidget(p.B_Task);
    v->addLayout(row);
    return p.page;
}

QString TFDataPrimary::HelpFilePath() { return THelpRouter::ProgramHelpFile(); }

// No separator is put in before "Help/", so AppPath has to end with one: "C:/App/" and "bank.mp4"
// give "C:/App/Help/bank.mp4". Callers check for a null file first, as VideoClick does.
QString TFDataPrimary::VideoPath(const char* file) { return AppPaths().AppPath + QStringLiteral("Help/") + QString::fromLatin1(file); }

// An index outside the table, such as -1, leads to the home page. The buttons are refreshed first,
// so the page appears with its current states.
void TFDataPrimary::ShowPage(int task)
{
    RefreshButtons();
    if (task < 0 || task >= kTaskCount)
        PageControl1->setCurrentWidget(Tb_Home);
    else
        PageControl1->setCurrentWidget(Pages[size_t(task)].page);
}

namespace {

// The help file beside the program; else the one the shared data module found.
THelpRouter helpRouter()
{
    // Built anew for each caller, so a help file that appears while the window is open is picked
    // up at the next refresh or click. Without a file and without FDM2 the result has no help,
    // which callers must test.
    THelpRouter router;
    router.SetHelpFile(TFDataPrimary::HelpFilePath());
    if (!router.HasHelp() && FDM2)
        router = FDM2->HelpRouter1;
    return router;
}

} // namespace

void TFDataPrimary::RefreshButtons()
{
    // A button with nothing to open is disabled: the help without a help file, a task whose
    // screen is not built yet.
    const bool help = helpRouter().HasHelp();
    const TActionDispatcher* d = dispatcher();
    for (int i = 0; i < kTaskCount; ++i) {
        TTaskPage& p = Pages[size_t(i)];
        p.B_Help->setEnabled(help);
        // Without a dispatcher, or with an action name it does not know, def is null and the
        // task's button is disabled.
        const TActionDef* def = d ? d->Find(QString::fromLatin1(Tasks()[size_t(i)].action)) : nullptr;
        p.B_Task->setEnabled(def && TActionDispatcher::Available(*def));
    }
}

void TFDataPrimary::HelpClick(int task)
{
    const THelpRouter router = helpRouter();
    // Tested again here, because the help file may have gone since the button was enabled.
    if (router.HasHelp())
        router.ShowHelp(Tasks()[size_t(task)].helpTopic);
}

void TFDataPrimary::VideoClick(int task)
{
    const char* file = Tasks()[size_t(task)].video;
    if (!file)
        return;
    const QString path = VideoPath(file);
    // The film is handed to the opener only if the path is an existing file; a folder of that name
    // counts as missing and leads to the message with the path.
    if (QFileInfo(path).isFile())
        THelpRouter::Opener()(path);
    else
        ShowMsg(kVideoMissing + ui::LeftToRight(path));
}

// The dispatcher given to the constructor wins over the main form's. The result is null when there
// is neither, and it is looked up on each call instead of being kept, so it follows MainForm.
TActionDispatcher* TFDataPrimary::dispatcher() const
{
    if (actions_)
        return actions_;
    return MainForm ? &MainForm->Actions() : nullptr;
}

// Tasks normally go through Execute by name. An entry with withoutRight skips Execute, so the
// availability test has to be made here, the same one RefreshButtons uses for the button.
void TFDataPrimary::TaskClick(int task)
{
    TActionDispatcher* d = dispatcher();
    if (!d)
        return;
    const TTask& t = Tasks()[size_t(task)];
    const QString name = QString::fromLatin1(t.action);
    if (!t.withoutRight) {
        d->Execute(name);
        return;
    }
    // The task asks for no right: the action's opening alone.
    if (const TActionDef* def = d->Find(name); def && TActionDispatcher::Available(*def)) {
        // An action's own handler takes precedence; OpenScreen is for actions without one.
        if (def->custom)
            def->custom();
        else
            d->OpenScreen(*def);
    }
}

void TFDataPrimary::CurrentTaskClick()
{
    for (int i = 0; i < kTaskCount; ++i)
        if (PageControl1->currentWidget() == Pages[size_t(i)].page) {
            // Goes through the button and not straight to TaskClick, because click() does nothing
            // on a disabled button, so F4 obeys the state set by RefreshButtons. On the home page
            // no entry matches and the key has no effect.
            Pages[size_t(i)].B_Task->click();
            return;
        }
}

void TFDataPrimary::B_ExitClick()
{
    CloseScreen();
}

void TFDataPrimary::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Skipping them leaves the user on the page they were on, while a show from the
    // program starts at home.
    if (!e->spontaneous()) {
        RefreshButtons();
        PageControl1->setCurrentWidget(Tb_Home);
    }
}

void TFDataPrimary::closeEvent(QCloseEvent* e)
{
    // Saved before the event is accepted, while the check box still exists; WA_DeleteOnClose
    // destroys the form afterwards. A failed save does not keep the window open.
    saveAutoOpen();
    e->accept();
    QWidget::closeEvent(e);
}

void TFDataPrimary::saveAutoOpen()
{
    // Only into the program's key as it is: a missing key is not created.
    if (!programKeyExists())
        return;
    TryRegistryWrite(objectName(), kRegistryError, [&] {
        // A missing value is first written as false and then looked for again. If it is still
        // absent, the error is shown and the user's choice is not written; the return leaves just
        // the lambda.
        if (!autoOpenValueExists())
            WriteAppRegValue(rkBoolean, kAutoOpenValue, false);
        if (!autoOpenValueExists()) {
            ShowMsg(kRegistryError);
            return;
        }
        // The box says "do not open" while the value says "open", hence the negation: ticked
        // stores false, unticked stores true.
        WriteAppRegValue(rkBoolean, kAutoOpenValue, !ChB_NotAuto->isChecked());
    });
}

// Registers the factories under the class names, so these strings must match the names by which
// the screens are requested. The data entry form is made without a dispatcher of its own and
// therefore uses the main form's.
void RegisterDataPrimaryScreens()
{
    RegisterForm(QStringLiteral("TFDataPrimary"), [](QWidget* owner) -> QWidget* { return new TFDataPrimary(owner); });
    RegisterForm(QStringLiteral("TFContact"), [](QWidget* owner) -> QWidget* { return new TFContact(owner); });
}
