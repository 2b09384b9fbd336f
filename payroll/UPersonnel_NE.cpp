/*
 * Enters and edits the personnel master record in one dialog, and runs the database writes and the
 * delete that belong to it. An opener prepares the dialog with PrepareNew or PrepareEdit;
 * confirming it runs ValidatePersonnel and accepts without writing. The save functions then read
 * the widgets through NewPersonnelRecord or EditPersonnelRecord and pass the record to
 * RunOperation, so the dialog must still exist when they run. Re-activating a member is the
 * exception: the dialog writes that itself and closes as rejected. RegisterPayrollScreens
 * publishes the dialog and these functions through PersonnelPeer.
 */
#include "payroll/UPersonnel_NE.h"

#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UPersonnelPeer.h"
#include "core/USolarDate.h"
#include "core/UTemplateParty.h"
#include "platform/db/Connection.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FPersonnel_NE");
const QString kMsgBadDate = QStringLiteral("يک تاريخ منطقي وارد کنيد؟");
const QString kMsgDone = QStringLiteral("ثبت اطلاعات به درستي انجام شد");

// True for a press of either Enter key: Key_Return is the main one and Key_Enter the keypad one.
// The type test must come first, because the cast to QKeyEvent holds only for key events.
bool isEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Today's date as Farsi text, the form the date boxes take and ValidatePersonnel compares against.
QString today() { return DateToFarsiStr(sys::Clock::Today()); }

// Typed characters a box takes: the digits (and those in `extra`) and the editing keys;
// any other printable character is dropped.
bool dropsKey(QKeyEvent* k, const QString& extra)
{
    // Arrows and similar keys carry no text, Backspace and Enter carry a control character, and
    // Ctrl or Alt combinations are shortcuts. These pass untouched, so editing, pasting and Ctrl+S
    // keep working in the filtered boxes.
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Only ASCII digits count, so a Persian digit is dropped as well. With `extra` set to "-", the
    // keys 7 and - pass while a letter is dropped. Only key presses come through here; text set by
    // code or pasted is not checked.
    for (const QChar c : t)
        if (!(c >= u'0' && c <= u'9') && !extra.contains(c))
            return true;
    return false;
}

// An empty or invalid box gives a null QVariant, which stands for no date in the record. The
// second test also catches text the box accepts but FarsiStrToDate cannot turn into a date.
QVariant dateOrNull(const ui::SolarDateEdit* box)
{
    const QDate d = box->IsValid() ? FarsiStrToDate(box->Date()) : QDate();
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// Updates one member by P_CODE, with parameters filled from EditPersonnelRecord, whose field names
// must match the names in `args`. P_FWDate is not among the columns set, so an edit leaves the
// stored end date alone. SaveEditedPersonnel cuts the exact text "P_SalaryRate = 0, " out of a
// copy of this statement; if that part is reworded or moved to the end, the cut matches nothing
// and the base salary is set to zero there too.
const TOperation kEditPersonnel{
    .statement = QStringLiteral(
        "UPDATE dbo.Personnel SET P_Name = :P_NAME, P_FName = :P_FNAME, P_NCode = :P_NCODE, P_Tel = :P_TEL, "
        "P_Mobile = :P_MOBILE, P_Add = :P_ADD, P_S_Taahol = :P_S_TAAHOL, P_S_TimeShift = :P_S_TIMESHIFT, "
        "P_IsActice = :P_IsActice, P_LastWorkStatus = :P_LastWorkStatus, P_IssueCode = :P_IssueCode, "
        "P_ChildNo = :P_ChildNo, P_Sex = :P_Sex, P_BDate = :P_BDATE, P_IsMarketMan = :P_IsMarketMan, "
        "P_MarketManDefValue = :P_MarketManDefValue, P_IsMessenger = :P_IsMessenger, P_Nation = :P_Nation, "
        "P_SalaryRate = 0, P_EDate = :P_EDATE WHERE P_Code = :P_CODE"),
    .args = {"P_CODE", "P_NAME", OrNull("P_FNAME"), OrNull("P_NCODE"), OrNull("P_TEL"), OrNull("P_MOBILE"), OrNull("P_ADD"),
             "P_S_TAAHOL", "P_S_TIMESHIFT", "P_IsActice", "P_LastWorkStatus", OrNull("P_IssueCode"), "P_ChildNo", "P_Sex",
             "P_BDATE", "P_IsMarketMan", "P_MarketManDefValue", "P_IsMessenger", "P_Nation", "P_EDATE"},
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .keys = {{"IX_Personal", QStringLiteral("نام پرسنل نمي توان تکراري باشد")}},
    .activity = {AcKindEdit, QStringLiteral("اصلاح پرسنل"), QStringLiteral("P_CODE")},
    .done = QStringLiteral("اطلاعات پرسنل مورد نظر اصلاح گرديد"),
    .locate = QStringLiteral("P_CODE"),
};

// The procedure reports its result as a number and `outcomes` gives the text for it: 1 means the
// member was deleted, and each negative code from -1 to -8 names one kind of record that still
// uses the member and blocks the delete. A new blocking reason in the procedure needs its own
// entry here.
const TOperation kDelPersonnel{
    .procedure = QStringLiteral("del_personnel;1"),
    .args = {"P_CODE"},
    .outcomes = {{1, "پرسنل مورد نظر به درستي حذف شد"},
                 {-1, "پرسنل مورد نظر داراي کارکرد مي باشد"},
                 {-2, "براي پرسنل مورد نظر در سيستم شما حقوق ثبت شده است \rشما نمي توانيد اين پرسنل را حذف نماييد"},
                 {-3, "براي پرسنل مورد نظر شما قرارداد تعريف شده است\rشما نمي توانيد اين پرسنل را حذف کنيد."},
                 {-4, "این پرسنل در تعریف اشخاص استفاده شده است. امکان حذف وجود ندارد"},
                 {-5, "پرسنل مورد نظر به عنوان انبار دار تعريف شده است . امكان حذف وجود ندارد."},
                 {-6, "اين پرسنل به عنوان مدير بازارياب هاي يک ناحيه تعريف شده است. امکان حذف وجود ندارد."},
                 {-7, "پرسنل مورد نظر بعنوان بازارياب در سيستم بکار رفته است.امکان حذف وجود ندارد."},
                 {-8, "پرسنل مورد نظر بعنوان مامور پيک در سيستم بکار رفته است.امکان حذف وجود ندارد."}},
    .failure = QStringLiteral("اطلاعات پرسنل مورد نظر حذف شده است"),
    .error = kMsgDeleteFailed,
    .errorDetail = true,
    .activity = {AcKindDelete, QStringLiteral("حذف پرسنل"), QStringLiteral("P_CODE")},
};

QString NextPersonnelCode() { return company().ExecScalar(QStringLiteral("SELECT dbo.NextPersonnelCode()")).toString(); }

// Saves the member entered in `dlg`. The record arrives with a zero base salary, and only
// `withSalary` replaces it with the amount in CxSalaryRate. An empty result is returned when no
// code could be obtained, and in that case nothing has been written.
TOpResult SaveNewPersonnel(const TFPersonnel_NE& dlg, const QString& who, bool withSalary)
{
    TRecord rec = dlg.NewPersonnelRecord();
    if (withSalary)
        rec.Set(QStringLiteral("P_SalaryRate"), QVariant::fromValue(dlg.CxSalaryRate->Value()));
    // The code is fetched at save time and not when the dialog opens, so a cancelled dialog asks
    // for none. The record from the dialog has no P_CODE until it is set below.
    QString code;
    if (!TryDatabase(who, kMsgInsertFailed, [&] { code = NextPersonnelCode(); }))
        return {};
    rec.Set(QStringLiteral("P_CODE"), code);
    return RunOperation(kNewPersonnel, rec, who);
}

// Writes the edited member. With `keepSalaryRate` the stored base salary stays, otherwise it
// becomes zero; the amount in CxSalaryRate is not read in either case. One record serves both
// statements, because the salary is a literal in the SQL and not a parameter.
TOpResult SaveEditedPersonnel(const TFPersonnel_NE& dlg, const QString& who, bool keepSalaryRate)
{
    // The same write without the base salary: the member's stored rate stays.
    static const TOperation keepingRate = [] {
        // Built once, on the first call. The copy shares the arguments, messages and activity
        // entry of kEditPersonnel, so a change there reaches both variants.
        TOperation op = kEditPersonnel;
        op.statement.replace(QStringLiteral("P_SalaryRate = 0, "), QString());
        return op;
    }();
    const TRecord rec = dlg.EditPersonnelRecord();
    // Looks first whether the member still exists, so that one deleted while the dialog was open
    // gets its own message and a Refused result. count(*) returns exactly one row even when
    // nothing matches, which is why first() can be used twice without testing for empty.
    bool there = false;
    if (!TryDatabase(who, kMsgInsertFailed, [&] {
            there = company()
                        .Execute(QStringLiteral("SELECT count(*) FROM dbo.Personnel WHERE P_Code = $1"), {rec.Text(u"P_CODE")})
                        .rows.first()
                        .first()
                        .toInt() > 0;
        }))
        return {};
    if (!there) {
        ShowMsg(QStringLiteral("اطلاعات پرسنل مورد نظر حذف شده است"));
        return {TOpResult::Refused, 0};
    }
    const TOpResult r = RunOperation(keepSalaryRate ? keepingRate : kEditPersonnel, rec, who);
    if (r.Ok())
        ShowMsg(kEditPersonnel.done);
    return r;
}

// ---- the dialog

TFPersonnel_NE::TFPersonnel_NE(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FPersonnel_NE"));
    setWindowTitle(QStringLiteral("تعريف پرسنل و کارمندان"));
    setLayoutDirection(Qt::RightToLeft);

    // The page shown here is also the dialog's mode: IsCreating compares the current page with
    // Page_Create, and the F5 and F6 keys depend on it.
    Not_Serch = ui::Named(new QStackedWidget(this), "Not_Serch");
    Page_Create = ui::Named(new QWidget, "CREATE");
    Page_Mod = ui::Named(new QWidget, "MOD");
    cxHeader_CREATE = ui::Named(new QPushButton(QStringLiteral("F5 = اطلاعات پرسنل جديد"), Page_Create), "cxHeader_CREATE");
    cxHeader_PGS = ui::Named(new QPushButton(QStringLiteral("F6 = اطلاعات از اشخاص يا سهامداران"), Page_Create), "cxHeader_PGS");
    for (QPushButton* b : {cxHeader_CREATE, cxHeader_PGS}) {
        b->setFlat(true);
        // Without focus policy, a click on a header leaves the focus in the field; the click
        // handlers then move it to the name box.
        b->setFocusPolicy(Qt::NoFocus);
    }
    {
        auto* l = new QHBoxLayout(Page_Create);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(cxHeader_CREATE, 1);
        l->addWidget(cxHeader_PGS, 1);
    }
    T_CODE = ui::Named(new QLabel(Page_Mod), "T_CODE");
    T_CODE->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    {
        auto* l = new QHBoxLayout(Page_Mod);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("کد پرسنل:"), Page_Mod));
        l->addWidget(T_CODE);
        l->addStretch(1);
    }
    Not_Serch->addWidget(Page_Create);
    Not_Serch->addWidget(Page_Mod);
    Not_Serch->setMaximumHeight(cxHeader_CREATE->sizeHint().height() + 4);

    txtname = ui::Named(new QLineEdit(this), "txtname");
    txtname->setMaxLength(50);
    txtfaname = ui::Named(new QLineEdit(this), "txtfaname");
    txtfaname->setMaxLength(50);
    txtmeli = ui::Named(new QLineEdit(this), "txtmeli");
    txtmeli->setMaxLength(20);
    txttell = ui::Named(new QLineEdit(this), "txttell");
    txtmob = ui::Named(new QLineEdit(this), "txtmob");
    for (QLineEdit* b : {txttell, txtmob})
        b->setMaxLength(11);
    memoaddres = ui::Named(new QPlainTextEdit(this), "memoaddres");
    // Tab would otherwise insert a tab character into the address instead of moving to the next
    // field.
    memoaddres->setTabChangesFocus(true);
    memoaddres->setFixedHeight(QFontMetrics(font()).height() * 3);
    txtBDate = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "txtBDate");
    txtEDate = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "txtEDate");
    txtFwDate = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "txtFwDate");
    rdbgtaahol = ui::Named(new ui::RadioGroup(QStringLiteral("وضعيت تأهل(Alt):"),
                                              {QStringLiteral("م&تأهل"), QStringLiteral("مجر&د")}, this, Qt::Horizontal),
                           "rdbgtaahol");
    rdbgsex = ui::Named(new ui::RadioGroup(QStringLiteral("جنيست(Alt): "), {QStringLiteral("&زن"), QStringLiteral("&مرد")}, this,
                                           Qt::Horizontal),
                        "rdbgsex");
    chbtimeshift = ui::Named(new QCheckBox(QStringLiteral("شيفت کاري دارد"), this), "chbtimeshift");
    chbActive = ui::Named(new QCheckBox(QStringLiteral("پرسنل فعال"), this), "chbActive");
    cboLSWork = ui::Named(new ui::LookupBox(this), "cboLSWork");
    // A child by name, so that an opener finds the list and reads its current row's LS_ID
    // (the member is destroyed before the dialog, which so never deletes it).
    QLSWork.setObjectName(QStringLiteral("QLSWork"));
    QLSWork.setParent(this);
    QLSWork.SetConnection(&company());
    QLSWork.SetSQL(QStringLiteral("select * from dbo.P_LastStatusWork ORDER BY LS_ID"));
    txtinsuNO = ui::Named(new QLineEdit(this), "txtinsuNO");
    txtinsuNO->setMaxLength(30);
    currchildNO = ui::Named(new QSpinBox(this), "currchildNO");
    currchildNO->setRange(0, 99);
    txtnationality = ui::Named(new QLineEdit(this), "txtnationality");
    txtnationality->setMaxLength(50);
    L_SalaryRate = ui::Named(new QLabel(QStringLiteral("حقوق پايه:"), this), "L_SalaryRate");
    CxSalaryRate = ui::Named(new ui::CurrencyEdit(this), "CxSalaryRate");
    ChbVisitor = ui::Named(new QCheckBox(QStringLiteral(". به عنوان بازارياب تعريف شود"), this), "ChbVisitor");
    L_Visitor = ui::Named(new QLabel(QStringLiteral("مبلغ پيش فرض پورسانت"), this), "L_Visitor");
    Rz_Value = ui::Named(new QDoubleSpinBox(this), "Rz_Value");
    Rz_Value->setRange(0, 100);
    Rz_Value->setDecimals(2);
    ChbMessanger = ui::Named(new QCheckBox(QStringLiteral(". به عنوان مامور پيک تعريف شود"), this), "ChbMessanger");
    btnagainLoud = ui::Named(new QPushButton(QStringLiteral("فعال کردن مجدد"), this), "btnagainLoud");
    btnADD = ui::Named(new QPushButton(QStringLiteral("تأييد   Ctrl+S"), this), "btnADD");
    btnback = ui::Named(new QPushButton(QStringLiteral("انصراف   Esc"), this), "btnback");
    // In a QDialog push buttons are auto-default, so Enter could press them from another field.
    // Enter is handled by eventFilter and keyPressEvent instead, and the latter confirms only when
    // btnADD has the focus.
    btnADD->setAutoDefault(false);
    btnback->setAutoDefault(false);

    // Numbers, codes and dates read left to right; the work status right to left.
    for (QWidget* b : std::initializer_list<QWidget*>{txtmeli, txttell, txtmob, txtinsuNO, txtBDate, txtEDate, txtFwDate})
        b->setLayoutDirection(Qt::LeftToRight);
    cboLSWork->setLayoutDirection(Qt::RightToLeft);

    auto* grid = new QGridLayout;
    int r = 0;
    // Places one or two label and field pairs on the current grid row and advances `r`. It shares
    // `r` with the hand-placed rows around it, so each of those must advance the counter itself or
    // the next row lands on top of it.
    auto row = [&](const QString& l1, QWidget* w1, const QString& l2, QWidget* w2) {
        grid->addWidget(new QLabel(l1, this), r, 0);
        grid->addWidget(w1, r, 1);
        if (w2) {
            grid->addWidget(new QLabel(l2, this), r, 2);
            grid->addWidget(w2, r, 3);
        }
        ++r;
    };
    row(QStringLiteral("نام و نام خانوادگي:"), txtname, QStringLiteral("کد ملي:"), txtmeli);
    row(QStringLiteral("نام پدر:"), txtfaname, QStringLiteral("مليت:"), txtnationality);
    row(QStringLiteral("تعداد فرزند:"), currchildNO, QStringLiteral("تاريخ تولد:"), txtBDate);
    row(QStringLiteral("موبايل:"), txtmob, QStringLiteral("تلفن:"), txttell);
    grid->addWidget(new QLabel(QStringLiteral("آدرس:"), this), r, 0);
    grid->addWidget(memoaddres, r, 1, 1, 3);
    ++r;
    row(QStringLiteral("نوع وضعيت کاري:"), cboLSWork, QStringLiteral("شماره بيمه:"), txtinsuNO);
    grid->addWidget(L_SalaryRate, r, 0);
    grid->addWidget(CxSalaryRate, r, 1);
    ++r;
    grid->addWidget(rdbgtaahol, r, 0, 1, 2);
    grid->addWidget(rdbgsex, r, 2, 1, 2);
    ++r;
    grid->addWidget(chbActive, r, 0, 1, 2);
    grid->addWidget(chbtimeshift, r, 2, 1, 2);
    ++r;
    grid->addWidget(ChbMessanger, r, 0, 1, 2);
    grid->addWidget(ChbVisitor, r, 2, 1, 2);
    ++r;
    grid->addWidget(L_Visitor, r, 2);
    grid->addWidget(Rz_Value, r, 3);
    ++r;
    row(QStringLiteral("تاريخ شروع کار:"), txtEDate, QStringLiteral("تاريخ پايان کار:"), txtFwDate);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnagainLoud);
    buttons->addStretch(1);
    buttons->addWidget(btnADD);
    buttons->addWidget(btnback);

    auto* root = new QVBoxLayout(this);
    root->addWidget(Not_Serch);
    root->addLayout(grid);
    root->addLayout(buttons);

    // FormCreate.
    TryDatabase(kWho, QString(), [&] {
        QLSWork.Open();
        cboLSWork->SetListSource(&QLSWork, QStringLiteral("LS_ID"), QStringLiteral("LS_Name"),
                                 {{QStringLiteral("LS_Name"), QStringLiteral("نوع وضعيت کاري")}});
    });
    txtEDate->SetDate(today());
    // The base salary is hidden for business kinds 8 to 11, both ends included: 7 and 12 show it,
    // 8 and 11 do not. nextAfter tests the visibility of the box, so the Enter chain skips it when
    // hidden.
    const bool salaryShown = !(Installation().BusinessKind >= 8 && Installation().BusinessKind <= 11);
    L_SalaryRate->setVisible(salaryShown);
    CxSalaryRate->setVisible(salaryShown);
    // Hidden from the start but still live: PrepareEdit fills these boxes and both record methods
    // read them, so their values are written even when the user never sees them.
    for (QWidget* w : std::initializer_list<QWidget*>{ChbVisitor, L_Visitor, Rz_Value})
        w->setVisible(false);

    connect(btnADD, &QPushButton::clicked, this, &TFPersonnel_NE::btnADDClick);
    connect(btnback, &QPushButton::clicked, this, &QDialog::reject);
    connect(cxHeader_CREATE, &QPushButton::clicked, this, &TFPersonnel_NE::cxHeader_CREATESectionClick);
    connect(cxHeader_PGS, &QPushButton::clicked, this, &TFPersonnel_NE::cxHeader_PGSSectionClick);
    connect(btnagainLoud, &QPushButton::clicked, this, &TFPersonnel_NE::btnagainLoudClick);
    // The list's current row follows the choice.
    connect(cboLSWork, &QComboBox::currentIndexChanged, this, [this] {
        // The query may be closed if opening it failed above, and the box may have lost its
        // choice; in both cases the current row is left where it is.
        if (QLSWork.Active() && cboLSWork->HasChoice())
            QLSWork.Locate(u"LS_ID", cboLSWork->KeyValue());
    });
    for (QLineEdit* b : {txttell, txtmob})
        connect(b, &QLineEdit::textChanged, this, [this, b] { markPhone(b); });
    // A field takes part in the Enter chain only if it is listed here and also has a line in
    // nextAfter. The digit filter for the phone and national code boxes hangs on the same event
    // filter.
    for (QWidget* w : std::initializer_list<QWidget*>{txtname, txtmeli, txtfaname, txtnationality, currchildNO, txtBDate, txtmob,
                                                      txttell, memoaddres, cboLSWork, txtinsuNO, CxSalaryRate, chbActive,
                                                      chbtimeshift, ChbMessanger, ChbVisitor, Rz_Value, txtEDate, txtFwDate})
        w->installEventFilter(this);
    resize(620, sizeHint().height());
}

bool TFPersonnel_NE::IsCreating() const { return Not_Serch->currentWidget() == Page_Create; }

// Sets the dialog up for a new member, with the start date at today and the first choice in both
// radio groups. With `activeByDefault` the member starts active and the end date is locked.
// Without it chbActive is left as it is, and ValidatePersonnel asks for an end date as long as it
// is unticked.
void TFPersonnel_NE::PrepareNew(bool activeByDefault)
{
    setWindowTitle(kPersonnelCreateCaption);
    Not_Serch->setCurrentWidget(Page_Create);
    btnagainLoud->setVisible(false);
    txtEDate->SetDate(today());
    rdbgtaahol->SetItemIndex(0);
    rdbgsex->SetItemIndex(0);
    if (activeByDefault) {
        chbActive->setChecked(true);
        txtFwDate->setEnabled(false);
    }
}

// Loads a stored member into the widgets. The code kept in editedCode_ is the key for the later
// update, the duplicate name check and the re-activation, so this must run before any of them.
void TFPersonnel_NE::PrepareEdit(const TRecord& row)
{
    // More than decoration: ValidatePersonnel compares the title with this same constant to know
    // that it is an edit. Another title would skip the duplicate name check.
    setWindowTitle(kPersonnelEditCaption);
    Not_Serch->setCurrentWidget(Page_Mod);
    editedCode_ = row.Text(u"P_Code").trimmed();
    T_CODE->setText(editedCode_);
    txtname->setText(row.Text(u"P_Name"));
    txtfaname->setText(row.Text(u"P_FName"));
    txtmeli->setText(row.Text(u"P_NCode"));
    txttell->setText(row.Text(u"P_Tel"));
    txtmob->setText(row.Text(u"P_Mobile"));
    memoaddres->setPlainText(row.Text(u"P_Add"));
    txtinsuNO->setText(row.Text(u"P_IssueCode"));
    txtnationality->setText(row.Text(u"P_Nation"));
    const QVariant b = row.Value(u"P_BDate");
    txtBDate->SetDate(b.isNull() ? QString() : DateToFarsiStr(b.toDate()));
    const QVariant s = row.Value(u"P_EDate");
    // A member without a start date gets today's, so saving the edit stores that date. A missing
    // birth or end date leaves its box empty instead.
    txtEDate->SetDate(s.isNull() ? today() : DateToFarsiStr(s.toDateTime().date()));
    const QVariant f = row.Value(u"P_FWDate");
    txtFwDate->SetDate(f.isNull() ? QString() : DateToFarsiStr(f.toDate()));
    // Index 1 is stored as true and index 0 as false; the record methods turn it back with
    // ItemIndex() > 0, so the order of the choices in the constructor is part of the data format.
    rdbgtaahol->SetItemIndex(row.Value(u"P_S_Taahol").toBool() ? 1 : 0);
    rdbgsex->SetItemIndex(row.Value(u"P_Sex").toBool() ? 1 : 0);
    chbtimeshift->setChecked(row.Value(u"P_S_TimeShift").toBool());
    chbActive->setChecked(row.Value(u"P_IsActice").toBool());
    // A null status leaves the box without a new choice, and ValidatePersonnel then makes the user
    // pick one before the edit can be saved.
    if (!row.Value(u"P_LastWorkStatus").isNull())
        cboLSWork->SetKeyValue(row.Value(u"P_LastWorkStatus"));
    currchildNO->setValue(row.Value(u"P_ChildNo").toInt());
    const bool visitor = row.Value(u"P_IsMarketMan").toBool();
    ChbVisitor->setChecked(visitor);
    Rz_Value->setValue(visitor ? row.Value(u"P_MarketManDefValue").toDouble() : 0);
    ChbMessanger->setChecked(row.Value(u"P_IsMessenger").toBool());
    // Re-activation is offered only for a member with an end date. The active box and the end date
    // are locked, because in an edit that state changes through btnagainLoudClick.
    btnagainLoud->setVisible(!f.isNull());
    chbActive->setEnabled(false);
    txtFwDate->setEnabled(false);
}

// Checks the fields in order and stops at the first problem, which Refuse reports with the box
// concerned. Returning false keeps the dialog open. Besides reading the widgets it may query the
// database and may clear the name box.
bool TFPersonnel_NE::ValidatePersonnel()
{
    const QString now = today();
    if (txtname->text().trimmed().isEmpty())
        return TEditDialog::Refuse(txtname, QStringLiteral("نام پرسنل جديد را وارد کنيد؟"));
    if (txtBDate->IsEmpty())
        return TEditDialog::Refuse(txtBDate, QStringLiteral("تاريخ تولد پرسنل را وارد کنيد"));
    if (!txtBDate->IsValid())
        return TEditDialog::Refuse(txtBDate, kMsgBadDate);
    // `now` is text, so this is a comparison character by character. It follows the calendar only
    // if both sides are year first with padded parts: month 9 written as "9" would sort after
    // month 10, while "09" sorts before it. Today itself is accepted.
    if (WholeFarsiDate(txtBDate->Date()) > now)
        return TEditDialog::Refuse(txtBDate, QStringLiteral("تاريخ تولد نبايد بزرگتر از امروز باشد"));
    // One number is enough, either telephone or mobile. Its length is not checked here; the red
    // border from markPhone is only a hint and does not stop the save.
    if (txttell->text().trimmed().isEmpty() && txtmob->text().trimmed().isEmpty())
        return TEditDialog::Refuse(txttell, QStringLiteral("تلفني براي دسترسي به پرسنل ثبت نشده است"));
    if (!cboLSWork->HasChoice())
        return TEditDialog::Refuse(cboLSWork, QStringLiteral("وضعيت کاري پرسنل را انتخاب نماييد"));
    // An opener may have disabled the start date, and a disabled widget cannot take the focus, so
    // a null widget is passed in that case.
    QWidget* startFocus = txtEDate->isEnabled() ? txtEDate : nullptr;
    if (txtEDate->IsEmpty())
        return TEditDialog::Refuse(startFocus, QStringLiteral("تاريخ شروع به کار پرسنل جديد را وارد کنيد؟"));
    if (!txtEDate->IsValid())
        return TEditDialog::Refuse(startFocus, kMsgBadDate);
    if (WholeFarsiDate(txtEDate->Date()) > now)
        return TEditDialog::Refuse(startFocus, QStringLiteral("تاريخ شروع به کار نمي تواند بعد از امروز باشد"));
    // Only an edit looks for another member with the same name; the member's own row is left out
    // by its code. Both names go through FarsiFold, so spellings that fold to the same text count
    // as equal. If the query fails, the dialog stays open rather than accepting an unchecked name.
    if (windowTitle() == kPersonnelEditCaption) {
        bool taken = false;
        if (!TryDatabase(kWho, QString(), [&] {
                taken = company()
                            .Execute(QStringLiteral("SELECT count(*) FROM dbo.Personnel WHERE dbo.FarsiFold(P_Name) = "
                                                    "dbo.FarsiFold($1) AND P_Code <> $2"),
                                     {txtname->text().trimmed(), editedCode_})
                            .rows.first()
                            .first()
                            .toInt() > 0;
            }))
            return false;
        if (taken) {
            txtname->clear();
            return TEditDialog::Refuse(txtname, QStringLiteral("نام پرسنل تکراري مي باشد"));
        }
    }
    // Only an inactive member needs an end date. It may equal the start date, because only an
    // earlier one is refused.
    if (!chbActive->isChecked()) {
        if (txtFwDate->IsEmpty())
            return TEditDialog::Refuse(txtFwDate, QStringLiteral("تاريخ پايان کار پرسنل جديد را وارد کنيد؟"));
        if (!txtFwDate->IsValid())
            return TEditDialog::Refuse(txtFwDate, kMsgBadDate);
        if (WholeFarsiDate(txtFwDate->Date()) < WholeFarsiDate(txtEDate->Date()))
            return TEditDialog::Refuse(txtFwDate, QStringLiteral("تاريخ پايان قرارداد نمي توان قبل از تاريخ شروع قرار داد باشد"));
    }
    return true;
}

// Collects the fields for kNewPersonnel without P_CODE, which SaveNewPersonnel adds. Dates that
// are empty or invalid become null.
TRecord TFPersonnel_NE::NewPersonnelRecord() const
{
    TRecord r;
    // The code of the picked party goes into one of two fields. Kind GUYS with code 15 gives
    // D_G_Code 15 and a null D_Sh_Code; any other non-empty kind gives the reverse. For a member
    // typed in by hand the kind is empty and both are null.
    const bool guys = PersonnelSourceKind == u"GUYS";
    const bool other = !PersonnelSourceKind.isEmpty() && !guys;
    r.Set(QStringLiteral("D_G_Code"), guys ? QVariant(PersonnelSourceCode) : QVariant());
    r.Set(QStringLiteral("D_Sh_Code"), other ? QVariant(PersonnelSourceCode) : QVariant());
    r.Set(QStringLiteral("P_NAME"), txtname->text().trimmed());
    r.Set(QStringLiteral("P_FNAME"), txtfaname->text().trimmed());
    r.Set(QStringLiteral("P_NCode"), txtmeli->text().trimmed());
    r.Set(QStringLiteral("P_TEL"), txttell->text().trimmed());
    r.Set(QStringLiteral("P_MOBILe"), txtmob->text().trimmed());
    r.Set(QStringLiteral("P_ADD"), memoaddres->toPlainText().trimmed());
    r.Set(QStringLiteral("P_TITLE"), QString());
    r.Set(QStringLiteral("P_BDATE"), dateOrNull(txtBDate));
    r.Set(QStringLiteral("P_EDATE"), dateOrNull(txtEDate));
    r.Set(QStringLiteral("P_FWDate"), dateOrNull(txtFwDate));
    r.Set(QStringLiteral("P_S_TAAHOL"), rdbgtaahol->ItemIndex() > 0);
    r.Set(QStringLiteral("P_S_TIMESHIFT"), chbtimeshift->isChecked());
    r.Set(QStringLiteral("P_IsActive"), chbActive->isChecked());
    r.Set(QStringLiteral("P_LastWorkStatus"), cboLSWork->KeyValue());
    r.Set(QStringLiteral("P_IssueCode"), txtinsuNO->text().trimmed());
    r.Set(QStringLiteral("P_ChildNo"), currchildNO->value());
    r.Set(QStringLiteral("P_Sex"), rdbgsex->ItemIndex() > 0);
    r.Set(QStringLiteral("P_Nation"), txtnationality->text().trimmed());
    // The register and the picker store no base salary; the warehouse dialog sets it.
    r.Set(QStringLiteral("P_SalaryRate"), QVariant::fromValue(Currency()));
    r.Set(QStringLiteral("P_IsMarketMan"), ChbVisitor->isChecked());
    // The amount counts only for a marked member; otherwise zero is stored, whatever Rz_Value
    // still holds.
    r.Set(QStringLiteral("P_MarketManDefValue"), ChbVisitor->isChecked() ? Rz_Value->value() : 0.0);
    r.Set(QStringLiteral("P_IsMessenger"), ChbMessanger->isChecked());
    return r;
}

// Collects the fields for kEditPersonnel, under the names its `args` list uses, P_IsActice
// included. The end date and the base salary are left out, because that statement takes no
// parameter for either.
TRecord TFPersonnel_NE::EditPersonnelRecord() const
{
    TRecord r;
    r.Set(QStringLiteral("P_CODE"), editedCode_);
    r.Set(QStringLiteral("P_NAME"), txtname->text());
    r.Set(QStringLiteral("P_FNAME"), txtfaname->text().trimmed());
    r.Set(QStringLiteral("P_NCODE"), txtmeli->text().trimmed());
    r.Set(QStringLiteral("P_TEL"), txttell->text().trimmed());
    r.Set(QStringLiteral("P_MOBILE"), txtmob->text().trimmed());
    r.Set(QStringLiteral("P_ADD"), memoaddres->toPlainText().trimmed());
    r.Set(QStringLiteral("P_S_TAAHOL"), rdbgtaahol->ItemIndex() > 0);
    r.Set(QStringLiteral("P_S_TIMESHIFT"), chbtimeshift->isChecked());
    r.Set(QStringLiteral("P_IsActice"), chbActive->isChecked());
    r.Set(QStringLiteral("P_LastWorkStatus"), cboLSWork->KeyValue());
    r.Set(QStringLiteral("P_IssueCode"), txtinsuNO->text().trimmed());
    r.Set(QStringLiteral("P_ChildNo"), currchildNO->value());
    r.Set(QStringLiteral("P_Sex"), rdbgsex->ItemIndex() > 0);
    r.Set(QStringLiteral("P_BDATE"), dateOrNull(txtBDate));
    r.Set(QStringLiteral("P_IsMarketMan"), ChbVisitor->isChecked());
    r.Set(QStringLiteral("P_MarketManDefValue"), ChbVisitor->isChecked() ? Rz_Value->value() : 0.0);
    r.Set(QStringLiteral("P_IsMessenger"), ChbMessanger->isChecked());
    r.Set(QStringLiteral("P_Nation"), txtnationality->text());
    r.Set(QStringLiteral("P_EDATE"), dateOrNull(txtEDate));
    return r;
}

// Turns back to a member typed in by hand. Clearing the source kind and code matters most: left in
// place, they would link the new member to the party picked earlier. The boxes the picker fills
// and the father's name are emptied, while dates, choices and the other fields stay.
void TFPersonnel_NE::cxHeader_CREATESectionClick()
{
    PersonnelSourceKind.clear();
    PersonnelSourceCode.clear();
    txtname->setPalette(QPalette());
    for (QLineEdit* b : {txtname, txtmeli, txtfaname, txttell, txtmob})
        b->clear();
    memoaddres->clear();
    txtname->setFocus();
}

// Fills the form from a picked party and remembers its kind and code for NewPersonnelRecord. If
// the picker is cancelled, or the party is of another kind, the form and any earlier link stay as
// they were. Changing the name by hand afterwards does not undo the link;
// cxHeader_CREATESectionClick does.
void TFPersonnel_NE::cxHeader_PGSSectionClick()
{
    if (const auto t = PickTemplateParty(this, TPL_Guys | TPL_Saham);
        t && (t->kind == u"GUYS" || t->kind == u"SAHAM")) {
        PersonnelSourceKind = t->kind;
        PersonnelSourceCode = t->code;
        QString name = t->name;
        if (name.contains(QChar(0x200F)))
            name.chop(1);
        txtname->setText(name);
        txtmob->setText(t->mobile);
        txttell->setText(t->tel);
        memoaddres->setPlainText(t->addr);
        txtmeli->setText(t->nationalCode);
        // The tinted background shows that the name came from a picked party; the F5 header resets
        // it together with the link.
        QPalette p = txtname->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
        txtname->setPalette(p);
    }
    txtname->setFocus();
}

// Makes a member active again by clearing the end date. Yes keeps the old start date, No moves it
// to today, and any other answer leaves everything unchanged.
void TFPersonnel_NE::btnagainLoudClick()
{
    ShowMsg(QStringLiteral("با فعال نمودن مجدد اين پرسنل در سيستم ، \rاگر تاريخ شروع به کار آن در ماهي باشد که اتمام کار براي آن ثبت "
                           "گرديده باشد ،\rشما براي اين ماه ديگر قادر به ثبت حقوق نخواهيد بود"));
    const int answer = AskMsg(QStringLiteral("اگر مي خواهيد تاريخ شروع به کار همان تاريخ قبلي باشد کليد بله را فشار دهيد\rاگر مي "
                                             "خواهيد تاريخ شروع به کار تاريخ امروز باشد کليد خير را فشار دهيد\rاگر مي خواهيد هيچ "
                                             "تغييري صورت نگيرد کليد انصراف را فشار دهيد"),
                              mtConfirmation, {mbYes, mbNo, mbCancel});
    if (answer != mrYes && answer != mrNo)
        return;
    // The statement and its argument list hang on the same answer and must stay in step. The
    // record below holds P_EDATE in both cases, and `args` decides whether it is used.
    const TOperation reactivate{
        .statement = answer == mrYes
                         ? QStringLiteral("UPDATE dbo.Personnel SET P_FWDate = NULL, P_IsActice = true WHERE P_Code = :P_CODE")
                         : QStringLiteral("UPDATE dbo.Personnel SET P_FWDate = NULL, P_IsActice = true, P_EDate = :P_EDATE "
                                          "WHERE P_Code = :P_CODE"),
        .args = answer == mrYes ? QList<TArg>{"P_CODE"} : QList<TArg>{"P_CODE", "P_EDATE"},
        .failure = kMsgInsertFailed,
        .error = kMsgInsertFailed,
        .activity = {AcKindEdit, QStringLiteral("فعال کردن مجدد پرسنل"), QStringLiteral("P_CODE")},
    };
    const TRecord rec{{QStringLiteral("P_CODE"), editedCode_}, {QStringLiteral("P_EDATE"), sys::Clock::Now()}};
    if (!RunOperation(reactivate, rec, kWho).Ok())
        return;
    ShowMsg(kMsgDone);
    // The change is already stored, so the dialog closes as rejected to keep the opener from
    // saving the form as an edit on top of it. The form still holds the old active state, and
    // other changes typed into it are dropped.
    reject();
}

// Accepting only ends the dialog; the write is left to whoever opened it, through SaveNewPersonnel
// or SaveEditedPersonnel.
void TFPersonnel_NE::btnADDClick()
{
    if (ValidatePersonnel())
        accept();
}

// Puts a red border on a number that is not 11 digits once hyphens are taken out; an empty box
// stays plain. For example, 0912-345678 leaves 10 digits and is marked. It runs on every text
// change, so numbers loaded by code are marked too.
void TFPersonnel_NE::markPhone(QLineEdit* box)
{
    static const QRegularExpression whole(QStringLiteral("^\\d{11}$"));
    const QString t = box->text();
    const bool incomplete = !t.isEmpty() && !whole.match(QString(t).remove(u'-')).hasMatch();
    box->setStyleSheet(incomplete ? QStringLiteral("QLineEdit { border: 1px solid red; }") : QString());
}

// The Enter chain.
QWidget* TFPersonnel_NE::nextAfter(QWidget* w) const
{
    // isVisibleTo asks whether the widget itself was hidden, regardless of whether the dialog is
    // on screen yet, which isVisible would also require.
    auto shown = [](QWidget* x) { return x->isVisibleTo(x->parentWidget()) && x->isEnabled(); };
    auto activeOrShift = [&]() -> QWidget* { return chbActive->isEnabled() ? static_cast<QWidget*>(chbActive) : chbtimeshift; };
    if (w == txtname) return txtmeli;
    if (w == txtmeli) return txtfaname;
    if (w == txtfaname) return txtnationality;
    if (w == txtnationality) return currchildNO;
    if (w == currchildNO) return txtBDate;
    // An empty birth date holds the focus, because the date is mandatory.
    if (w == txtBDate) return txtBDate->IsEmpty() ? nullptr : txtmob;
    if (w == txtmob) return txttell;
    if (w == txttell) return memoaddres;
    if (w == memoaddres) return cboLSWork;
    if (w == cboLSWork) return txtinsuNO;
    if (w == txtinsuNO) return shown(CxSalaryRate) ? CxSalaryRate : activeOrShift();
    if (w == CxSalaryRate) return activeOrShift();
    if (w == chbActive) return chbtimeshift;
    if (w == chbtimeshift) return shown(ChbMessanger) ? ChbMessanger : shown(ChbVisitor) ? ChbVisitor : static_cast<QWidget*>(btnADD);
    if (w == ChbMessanger) return shown(ChbVisitor) ? ChbVisitor : static_cast<QWidget*>(txtEDate);
    if (w == ChbVisitor) return Rz_Value;
    if (w == Rz_Value)
        return txtEDate->isEnabled() ? txtEDate : txtFwDate->isEnabled() ? txtFwDate : static_cast<QWidget*>(btnADD);
    if (w == txtEDate) return txtFwDate->isEnabled() ? txtFwDate : static_cast<QWidget*>(btnADD);
    if (w == txtFwDate) return btnADD;
    return nullptr;
}

// Sees key presses before the fields do: first it drops characters the number boxes do not take,
// then it turns Enter into a step along nextAfter. Returning true ends the event, so neither the
// field nor keyPressEvent gets it.
bool TFPersonnel_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((o == txtmeli || o == txttell) && dropsKey(k, {}))
            return true;
        if (o == txtmob && dropsKey(k, QStringLiteral("-")))
            return true;
    }
    if (isEnter(e)) {
        auto* w = static_cast<QWidget*>(o);
        if (w == cboLSWork && cboLSWork->view()->isVisible())
            return false;   // the open list takes the choice
        // A wrong start date is reported at once and keeps the focus, instead of waiting for
        // ValidatePersonnel.
        if (w == txtEDate && !txtEDate->IsValid()) {
            TEditDialog::Refuse(txtEDate, QStringLiteral("تاريخ را صحيح وارد نماييد."));
            return true;
        }
        if (QWidget* next = nextAfter(w)) {
            next->setFocus();
            // The status list opens as soon as it is reached, so the next Enter belongs to the
            // open list and is let through by the test above.
            if (next == cboLSWork)
                cboLSWork->DropDown();
        }
        return true;   // Enter never adds a line to the address
    }
    return QDialog::eventFilter(o, e);
}

void TFPersonnel_NE::keyPressEvent(QKeyEvent* e)
{
    // F5 and F6 work only while creating. During an edit they would empty or replace the fields of
    // a stored member.
    if (IsCreating() && e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F5) {
        cxHeader_CREATESectionClick();
        return;
    }
    if (IsCreating() && e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F6) {
        cxHeader_PGSSectionClick();
        return;
    }
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
        btnADDClick();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Enter in the filtered fields is used up by eventFilter, so this handles it from other
    // widgets such as the buttons. It confirms only from btnADD and is otherwise swallowed,
    // because QDialog would go on to press its default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (focusWidget() == btnADD)
            btnADDClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFPersonnel_NE::showEvent(QShowEvent* e)
{
    // The name box gets the focus each time the dialog is shown, whatever the preparing code had
    // focused before.
    QDialog::showEvent(e);
    txtname->setFocus();
}

// Must run before an opener uses PersonnelPeer, since the functions it calls are filled in here.
void RegisterPayrollScreens()
{
    RegisterScreen<TFPersonnel_NE>(kPersonnelDialogClass);
    // What the earlier folders' openers (the counter-party picker) ask of the dialog.
    auto dialog = [](QDialog& d) -> TFPersonnel_NE& { return static_cast<TFPersonnel_NE&>(d); };
    PersonnelPeer() = TPersonnelPeer{
        .prepareNew = [dialog](QDialog& d) { dialog(d).PrepareNew(false); },
        .prepareEdit = [dialog](QDialog& d, const TRecord& row) { dialog(d).PrepareEdit(row); },
        .saveNew = [dialog](QDialog& d, const QString& who) { return SaveNewPersonnel(dialog(d), who); },
        .saveEdited = [dialog](QDialog& d, const QString& who) { return SaveEditedPersonnel(dialog(d), who, true); },
        .remove = [](const QString& code, const QString& who) {
            return RunOperation(kDelPersonnel, TRecord{{QStringLiteral("P_CODE"), code}}, who);
        },
    };
}
