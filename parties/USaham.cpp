/*
 * Keeps the register of shareholders: a list window with a details page and an account statement
 * page, and a dialog that creates or edits one holder. Shares are whole percents that move between
 * holders. The dialog gathers the planned moves in the in-memory table MsPending and adjusts its
 * own holder's percent with each one. Once it is accepted, the window takes boxes and moves as one
 * record and hands it to Run with an operation that names a database procedure and the texts for
 * its results. The statement page works from the list's current row.
 */
#include "parties/USaham.h"
#include "core/URecord.h"

#include "ledger/UAccStatement.h"
#include "core/UCompanyOptions.h"

#include "platform/db/ArrayText.h"

#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "parties/UParties.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTemplateParty.h"
#include "core/UTextUtils.h"
#include "core/UYearRule.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/GridCells.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FSaham");
const QString kMsgNoName = QStringLiteral("نام سهام دار را مشخص نماييد");
const QString kMsgNegative = QStringLiteral("با انجام اين کار مقدار سهام  اين سهامدار منفي مي شود که اين کار غير ممکن است");
const QString kMsgBadDate = QStringLiteral("يک تاريخ منطقي وارد کنيد؟");
const QString kMsgGone = QStringLiteral("اطلاعات سهامدار مورد نظر حذف شده است");

// The captions the questions carry, after the blanks that place them.
QString padded(int blanks, const char* caption) { return QString(blanks, u' ') + QString::fromUtf8(caption); }

// For create mode, where upTo is the percent of the holder that gives shares away: a holder with
// 40 can give 1 to 40.
QString rangeText(int upTo) { return QStringLiteral("مقدار سهام بايد بين  1 تا ") + QString::number(upTo) + QStringLiteral(" باشد"); }
// For edit mode, where upTo is the percent the edited holder has left, because a raise of another
// holder is taken from it.
QString raiseText(int upTo)
{
    return QStringLiteral("مقدار افزايش سهام بايد بين  1 تا ") + QString::number(upTo) + QStringLiteral(" باشد");
}

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);   // beside its caption, numbers too
    return l;
}

// A null date becomes an empty text, so an unset birth date leaves its box or label empty.
QString dateText(const QVariant& v) { return v.isNull() ? QString() : DateToFarsiStr(v.toDateTime()); }


} // namespace

// The record for this operation comes from TFSaham_NE::NewRecord and carries no Sh_Code, so
// readBack has to find the new row by name; it trims the name just as NewRecord does. D_G_Code and
// D_P_Code are null unless the holder was taken from a party or an employee. Move_Codes and
// Move_Percents are parallel arrays with the other holders' new percents.
const TOperation kNewSahamdar{
    .procedure = QStringLiteral("New_Sahamdar;1"),
    .args = {"Sh_Name", "Sh_First_Price", "Sh_Percent", "Variz_Sahm_Be", "Sh_NCode", "Sh_Tel", "Sh_Mobile", "Sh_Add",
             "Sh_Desc", "sh_BDate", "sh_MemberShipDate", OrNull("D_G_Code"), OrNull("D_P_Code"), "Move_Codes",
             "Move_Percents"},
    .readBack = db::SqlText("SELECT 1 FROM dbo.SahamDaran WHERE Sh_Name = btrim(:Sh_Name)"),
    .outcomes = {{1, "سهامدار جديد به درستي ايجاد شد"},
                 {-1, "سند افتتاحيه شما صادر شده است. براي ذخيره اطلاعات سهامدار ، ابتدا بايد اين سند از حالت قطعي خارج گردد"},
                 {-2, "قبل از ايجاد سهامداران بايد سرفصل سرمايه اوليه سرمايه گذاران را به برنامه معرفي نماييد\r\rبراي انجام "
                      "اينکار بايد از قسمت تنظيمات برنامه استفاده کنيد"},
                 {-5, "نمي توان براي سرفصل  سرمايه  اوليه سهامداران معيني ايجاد کرد"},
                 {-8, "با کد والدي که براي ايجاد سهامداران استفاده مي شود کارشده است"}},
    .failure = kMsgInsertFailed,
    .error = QStringLiteral("DB_Insert_Err"),
    // IX_Sahamdaran_Acc before IX_SahamDaran, whose name begins it.
    .keys = {{"PK_SahamDaran", QStringLiteral("کد سهامدار نمي توان تکراري باشد")},
             {"IX_Sahamdaran_Acc", kMsgPartyKeyAccount},
             {"IX_SahamDaran", QStringLiteral("نام سهامدار نمي توان تکراري باشد")}},
    .activity = {AcKindCreate, QStringLiteral("ايجاد سهامدار"), QStringLiteral("Sh_Name")},
    .changes = {QStringLiteral("SahamDaran")},
};

// The arguments leave out the capital, its deposit account and the creation date, the same three
// values whose boxes the dialog disables in edit mode. Whoever makes one of them editable has to
// change both places and the procedure. Outcome -1 and the general failure share one text, that
// the shareholder is gone.
const TOperation kEditSahamdar{
    .procedure = QStringLiteral("Edit_Sahamdar;1"),
    .args = {"Sh_Code", "Sh_Name", "Sh_Percent", "Sh_NCode", "Sh_Tel", "Sh_Mobile", "Sh_Add", "Sh_Desc", "sh_BDate",
             "Move_Codes", "Move_Percents"},
    .outcomes = {{-1, kMsgGone}},
    .failure = kMsgGone,
    .error = kMsgInsertFailed,
    .keys = {{"IX_SahamDaran", QStringLiteral("نام سهامدار نمي توان تکراري باشد")}},
    .activity = {AcKindEdit, QStringLiteral("اصلاح سهامدار"), QStringLiteral("Sh_Code")},
    .done = QStringLiteral("سهامدار به درستي اصلاح شد"),
    .locate = QStringLiteral("Sh_Code"),
    .changes = {QStringLiteral("SahamDaran")},
};

// DeleteRecord passes the whole list row, but Sh_Code is the one argument named here. The outcomes
// still cover a holder whose account has entries or whose capital stands in a final opening
// voucher, because the check in DeleteRecord looks at the percent alone.
const TOperation kDelSahamdar{
    .procedure = QStringLiteral("Del_Sahamdar;1"),
    .args = {"Sh_Code"},
    .outcomes = {{1, "سرمايه گذار مورد نظر به درستي حذف شد"},
                 {-1, "حساب اين سرمايه گذار داراي کارکرد است و حذف نميگردد"},
                 {-2, "سهامدار مورد نظر داراي سرمايه نقدي مي باشد که در سند افتتاحيه ثبت شده است\rولي سند افتتاحيه به حالت قطعي در "
                      "آمده و غير قابل تغيير است"},
                 {-5, "بروز خطا در هنگام حذف سرمايه گذار"}},
    .failure = QStringLiteral("بروز خطا در هنگام حذف سرمايه گذار"),
    .errorMessage = [](const db::Error& e) {
        // The SQL state and the server's own text go under the general message, each on its own
        // line, so a failure that matches no outcome can still be told apart.
        return kMsgDeleteFailed + u'\n' + e.SqlState() + u'\n' + e.Message();
    },
    .activity = {AcKindDelete, QStringLiteral("حذف سهامدار"), QStringLiteral("Sh_Code")},
    .changes = {QStringLiteral("SahamDaran")},
};

bool OpeningVoucherIsFinal()
{
    // A null result converts to false and so counts as not final. Database errors are not handled
    // here, which is why Validate calls this inside TryDatabase.
    return FunctionValue(company(), QStringLiteral("OpeningVoucherMarkedFinal")).toBool();
}

// ---- the dialog

TFSaham_NE::TFSaham_NE(QWidget* owner, bool create, const TRecord& row) : TEditDialog(owner), create_(create)
{
    setObjectName(QStringLiteral("FSaham_NE"));
    setWindowTitle(create ? QStringLiteral("ايجاد سهامدار") : QStringLiteral("اصلاح سهامدار"));
    setLayoutDirection(Qt::RightToLeft);

    PHeader = ui::Named(new QStackedWidget(this), "PHeader");
    auto* headerPage = new QWidget;
    B_NewData = ui::Named(new QPushButton(QStringLiteral("F5 = اطلاعات سهامدار جديد"), headerPage), "B_NewData");
    B_FromTemplate = ui::Named(new QPushButton(QStringLiteral("F6 = اطلاعات از اشخاص يا پرسنل"), headerPage), "B_FromTemplate");
    {
        auto* l = new QHBoxLayout(headerPage);
        l->setContentsMargins(0, 0, 0, 0);
        for (QPushButton* b : {B_NewData, B_FromTemplate}) {
            b->setFlat(true);
            // The buttons take no focus, so the typing position stays in the boxes; from the
            // keyboard the same actions are reached by F5 and F6 in keyPressEvent.
            b->setFocusPolicy(Qt::NoFocus);
            l->addWidget(b, 1);
        }
    }
    auto* codePage = new QWidget;
    E_Code = ui::Named(new QLineEdit(codePage), "E_Code");
    E_Code->setEnabled(false);
    E_Code->setLayoutDirection(Qt::LeftToRight);
    {
        auto* l = new QHBoxLayout(codePage);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("کد سهامدار :"), codePage));
        l->addWidget(E_Code, 1);
    }
    PHeader->addWidget(headerPage);
    PHeader->addWidget(codePage);
    // Create mode shows the page with the two source buttons, edit mode the page with the fixed
    // code. keyPressEvent ties F5 and F6 to the same flag, so the keys do nothing of their own in
    // edit mode.
    PHeader->setCurrentIndex(create ? 0 : 1);
    PHeader->setMaximumHeight(B_NewData->sizeHint().height() + 4);

    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    E_Name->setMaxLength(100);
    E_NCode = ui::Named(new ui::DigitEdit(this, 20), "E_NCode");
    E_BDate = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "E_BDate");
    E_Tel = ui::Named(new ui::DigitEdit(this, 30), "E_Tel");
    E_Mobile = ui::Named(new ui::DigitEdit(this, 15), "E_Mobile");
    E_Add = ui::Named(new QLineEdit(this), "E_Add");
    E_Desc = ui::Named(new QPlainTextEdit(this), "E_Desc");
    // Tab leaves the notes instead of being typed into them. Enter leaves them too, through
    // eventFilter, so it starts no new line here.
    E_Desc->setTabChangesFocus(true);
    E_Desc->setFixedHeight(QFontMetrics(font()).height() * 3);
    E_FirstPrice = ui::Named(new ui::CurrencyEdit(this), "E_FirstPrice");
    E_FirstPrice->SetThousands(true);
    L_Variz = ui::Named(new ui::LookupBox(this), "L_Variz");
    E_MemberDate = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "E_MemberDate");
    for (QWidget* b : std::initializer_list<QWidget*>{E_BDate, E_MemberDate})
        b->setLayoutDirection(Qt::LeftToRight);
    SE_Percent = ui::Named(new QSpinBox(this), "SE_Percent");
    // QSpinBox clamps setValue to this range, so a total worked out by ConfirmMove or UndoPending
    // can never show below 0 or above 100.
    SE_Percent->setRange(0, 100);

    MsVariz.SetConnection(&company());
    MsVariz.SetStoredProcName(QStringLiteral("CapitalDepositAccounts"));
    MsOthers.SetConnection(&company());
    MsOthers.SetStoredProcName(QStringLiteral("OtherShareholders"));
    // The order of these fields is relied on elsewhere: addPending appends its values by position,
    // and moveArgs reads the code from column 2 and the new percent from column 4. A field added
    // or moved here needs both changed. The table holds at most one row for each other holder,
    // because ConfirmMove looks for an existing row before it adds one.
    MsPending.AddField(QStringLiteral("Sh_Name"), db::FieldKind::String);
    MsPending.AddField(QStringLiteral("kind"), db::FieldKind::Boolean);
    MsPending.AddField(QStringLiteral("Sh_Code"), db::FieldKind::String);
    MsPending.AddField(QStringLiteral("OldValue"), db::FieldKind::Integer);
    MsPending.AddField(QStringLiteral("NewValue"), db::FieldKind::Integer);
    MsPending.CreateTable();

    G_Others = grid::NewBoundGrid(this, "G_Others", &MsOthers,
                        {{QStringLiteral("Sh_Code"), QStringLiteral("کد سهامدار"), 110},
                         {QStringLiteral("Sh_Name"), QStringLiteral("نام سهام دار"), 170},
                         {QStringLiteral("Sh_Percent"), QStringLiteral("درصد سهم"), 60}});
    G_Pending = grid::NewBoundGrid(this, "G_Pending", &MsPending,
                         {{QStringLiteral("Sh_Name"), QStringLiteral("نام سهامدار"), 170},
                          {QStringLiteral("OldValue"), QStringLiteral("سهام قبلي"), 65},
                          {QStringLiteral("NewValue"), QStringLiteral("سهام جديد"), 65}});
    L_Pending = new QLabel(QStringLiteral("تغييرات سهام : "), this);
    B_Move = ui::Named(new QPushButton(QStringLiteral("<<"), this), "B_Move");
    B_Undo = ui::Named(new QPushButton(QStringLiteral(">>"), this), "B_Undo");

    auto* form = new QGridLayout;
    int r = 0;
    auto row2 = [&](const QString& l1, QWidget* w1, const QString& l2, QWidget* w2) {
        form->addWidget(new QLabel(l1, this), r, 0);
        form->addWidget(w1, r, 1);
        form->addWidget(new QLabel(l2, this), r, 2);
        form->addWidget(w2, r, 3);
        ++r;
    };
    row2(QStringLiteral("نام سهامدار :"), E_Name, QStringLiteral("کد ملي :"), E_NCode);
    row2(QStringLiteral("تاريخ تولد :"), E_BDate, QStringLiteral("تلفن :"), E_Tel);
    row2(QStringLiteral("موبايل :"), E_Mobile, QStringLiteral("آدرس :"), E_Add);
    form->addWidget(new QLabel(QStringLiteral("توضيحات :"), this), r, 0);
    form->addWidget(E_Desc, r, 1, 1, 3);
    ++r;
    row2(QStringLiteral("مبلغ سهام اوليه:"), E_FirstPrice, QStringLiteral("واريز سهام به :"), L_Variz);
    row2(QStringLiteral("تاريخ ايجاد :"), E_MemberDate, QStringLiteral("مقدار سهام :"), SE_Percent);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    auto* lists = new QHBoxLayout;
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(B_Move);
    middle->addWidget(B_Undo);
    middle->addStretch(1);
    auto* pendingBox = new QVBoxLayout;
    pendingBox->addWidget(L_Pending);
    pendingBox->addWidget(G_Pending);
    lists->addWidget(G_Others, 1);
    lists->addLayout(middle);
    lists->addLayout(pendingBox, 1);

    auto* root = new QVBoxLayout(this);
    root->addWidget(PHeader);
    root->addLayout(form);
    root->addLayout(lists, 1);
    root->addWidget(ButtonRow());
    B_Ok->setText(QStringLiteral("تاييد   Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف   Esc"));

    // The movement panel, over the dialog.
    P_Move = ui::Named(new QFrame(this), "P_Move");
    P_Move->setFrameShape(QFrame::StyledPanel);
    // The panel belongs to no layout and lies over the other boxes, so it has to paint its own
    // background or they would show through.
    P_Move->setAutoFillBackground(true);
    L_MoveFromCaption = new QLabel(P_Move);
    L_MoveFrom = valueLabel(P_Move, "L_MoveFrom");
    L_MoveToCaption = new QLabel(P_Move);
    L_MoveTo = valueLabel(P_Move, "L_MoveTo");
    SE_Move = ui::Named(new QSpinBox(P_Move), "SE_Move");
    // Negative numbers can be entered on purpose of the checks in ConfirmMove, which answer them
    // with a message; the lower limit differs between the two modes, so the box does not enforce
    // it.
    SE_Move->setRange(-100, 100);
    B_MoveOk = ui::Named(new QPushButton(QStringLiteral("تاييد"), P_Move), "B_MoveOk");
    B_MoveCancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), P_Move), "B_MoveCancel");
    {
        auto* g = new QGridLayout(P_Move);
        g->addWidget(L_MoveFromCaption, 0, 0);
        g->addWidget(L_MoveFrom, 0, 1);
        g->addWidget(L_MoveToCaption, 1, 0);
        g->addWidget(L_MoveTo, 1, 1);
        g->addWidget(SE_Move, 2, 0, 1, 2);
        auto* b = new QHBoxLayout;
        b->addWidget(B_MoveOk);
        b->addWidget(B_MoveCancel);
        g->addLayout(b, 3, 0, 1, 2);
    }
    P_Move->hide();

    connect(B_NewData, &QPushButton::clicked, this, &TFSaham_NE::NewDataClick);
    connect(B_FromTemplate, &QPushButton::clicked, this, &TFSaham_NE::FromTemplateClick);
    connect(B_Move, &QPushButton::clicked, this, &TFSaham_NE::OpenMove);
    connect(B_Undo, &QPushButton::clicked, this, &TFSaham_NE::UndoPending);
    connect(B_MoveOk, &QPushButton::clicked, this, &TFSaham_NE::ConfirmMove);
    connect(B_MoveCancel, &QPushButton::clicked, this, &TFSaham_NE::CloseMove);
    connect(G_Others, &QAbstractItemView::doubleClicked, this, &TFSaham_NE::OpenMove);
    for (QWidget* w : std::initializer_list<QWidget*>{E_Name, E_NCode, E_BDate, E_Tel, E_Mobile, E_Add, E_Desc, E_FirstPrice,
                                                      L_Variz, E_MemberDate, G_Others, G_Pending, SE_Move})
        w->installEventFilter(this);

    // The lists; in edit mode the row's values, the capital, its account and the creation
    // date fixed.
    code_ = row.Text(u"Sh_Code").trimmed();
    // code_ has to be set before this, as it is the parameter Own of the list of other holders; in
    // create mode it is empty. MsVariz is opened before the edit values are filled in below, so
    // that L_Variz has its list when it gets its key. If the reading fails the dialog still opens,
    // and OpenMove then does nothing because MsOthers is not active.
    TryDatabase(kWho, QString(), [&] {
        MsVariz.Open();
        L_Variz->SetListSource(&MsVariz, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                               {{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب")},
                                {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
        BindParams(MsOthers, {{"Own", code_}});
        MsOthers.Open();
    });
    if (create) {
        E_MemberDate->SetDate(DateToFarsiStr(sys::Clock::Today()));
    } else {
        E_Code->setText(code_);
        E_Name->setText(row.Text(u"Sh_Name"));
        SE_Percent->setValue(row.Value(u"Sh_Percent").toInt());
        E_NCode->setText(row.Text(u"Sh_NCode"));
        E_Tel->setText(row.Text(u"Sh_Tel"));
        E_Mobile->setText(row.Text(u"Sh_Mobile"));
        E_Add->setText(row.Text(u"Sh_Add"));
        E_Desc->setPlainText(row.Text(u"Sh_Desc"));
        // A capital that cannot be parsed is shown as zero rather than stopping the dialog.
        E_FirstPrice->SetValue(Currency::Parse(row.Text(u"Sh_First_Price")).value_or(Currency()));
        L_Variz->SetKeyValue(row.Value(u"Variz_Sahm_Be"));
        E_MemberDate->SetDate(dateText(row.Value(u"Sh_MemberShipDate")));
        E_BDate->SetDate(dateText(row.Value(u"sh_BDate")));
        // CloseMove enables the dialog's boxes again and must repeat this list; keep the two in
        // step.
        for (QWidget* w : std::initializer_list<QWidget*>{E_FirstPrice, L_Variz, E_MemberDate})
            w->setEnabled(false);
    }
    resize(860, 580);
    SetFirstBox(E_Name);
}

void TFSaham_NE::NewDataClick()
{
    // Dropping the kind and code cuts the link to the chosen party or employee, so NewRecord sends
    // null for both D_G_Code and D_P_Code. The default palette takes away the colour that marked
    // the name as taken over. Dates, capital, account, percent and planned moves stay as they are.
    TemplateKind.clear();
    TemplateCode.clear();
    E_Name->setPalette(QPalette());
    for (QLineEdit* b : {E_Name, E_Mobile, E_Tel, E_Add, E_NCode})
        b->clear();
    E_Desc->clear();
    E_Name->setFocus();
}

void TFSaham_NE::FromTemplateClick()
{
    // If the choice is cancelled or is of another kind, the boxes and the earlier link stay
    // untouched and only the focus moves to the name.
    if (const auto t = PickTemplateParty(this, TPL_Guys | TPL_Personnel);
        t && (t->kind == u"GUYS" || t->kind == u"PERSONNEL")) {
        // The kind decides later which of the two code arguments NewRecord fills. The link lasts
        // when the user changes the copied name or numbers by hand; NewDataClick is what removes
        // it.
        TemplateKind = t->kind;
        TemplateCode = t->code;
        QString name = t->name;
        if (name.contains(QChar(0x200F)))
            name.chop(1);
        E_Name->setText(name);
        E_Mobile->setText(t->mobile);
        E_Tel->setText(t->tel);
        E_Add->setText(t->addr);
        E_NCode->setText(t->nationalCode);
        // The tooltip's background colour marks the name as copied from a party or employee until
        // NewDataClick restores the normal palette.
        QPalette p = E_Name->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
        E_Name->setPalette(p);
    }
    E_Name->setFocus();
}

bool TFSaham_NE::findPending(const QString& code)
{
    // When the holder is found, MsPending is left standing on its row. ConfirmMove counts on this:
    // it reads OldValue and NewValue and calls setPending without locating the row again.
    return MsPending.RecordCount() > 0 && MsPending.Locate(u"Sh_Code", QVariant(code));
}

void TFSaham_NE::addPending(const QString& code, const QString& name, int oldValue, int newValue)
{
    // The values go in by position and must follow the order of the AddField calls in the
    // constructor.
    MsPending.AppendRecord({name, false, code, oldValue, newValue});
}

void TFSaham_NE::setPending(int newValue)
{
    // Changes the current row, so findPending has to succeed first. OldValue is left alone and
    // stays the percent from before the first move, which lets UndoPending take back several
    // merged moves at once.
    MsPending.Edit();
    MsPending.FieldByName(u"NewValue").SetValue(newValue);
    MsPending.Post();
}

void TFSaham_NE::OpenMove()
{
    // The name is asked for first because in create mode the panel shows it as the receiver of the
    // shares.
    if (E_Name->text().trimmed().isEmpty()) {
        Refuse(E_Name, kMsgNoName);
        return;
    }
    if (!MsOthers.Active() || MsOthers.IsEmpty())
        return;
    const QString other = MsOthers.FieldByName(u"Sh_Name").AsString();
    // The number in the panel means different things in the two modes. In create mode it is the
    // amount taken from the other holder and given to the new one, so both names are shown. In
    // edit mode it is the other holder's new percent, and the edited holder takes up the
    // difference, so the second pair of labels is hidden.
    if (create_) {
        L_MoveFromCaption->setText(QStringLiteral("انتقال سهام  و  کاهش از  سهام"));
        L_MoveFrom->setText(other);
        L_MoveToCaption->setText(QStringLiteral(" اختصاص و اضافه شدن به سهام"));
        L_MoveTo->setText(E_Name->text().trimmed());
        L_MoveToCaption->show();
        L_MoveTo->show();
    } else {
        L_MoveFromCaption->setText(QStringLiteral("مقدار سهام جديد"));
        L_MoveFrom->setText(other);
        L_MoveToCaption->hide();
        L_MoveTo->hide();
    }
    SE_Move->setValue(1);
    // Disabling the dialog's other direct children makes the panel act as modal. It also keeps the
    // current row of MsOthers in place until ConfirmMove reads it.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != P_Move)
            w->setEnabled(false);
    // Hiding or showing the second pair of labels changes the size needed, and with no layout
    // around the panel its size and centre have to be worked out at each opening.
    P_Move->adjustSize();
    P_Move->move((width() - P_Move->width()) / 2, (height() - P_Move->height()) / 2);
    P_Move->show();
    P_Move->raise();
    SE_Move->setFocus();
    SE_Move->selectAll();
}

void TFSaham_NE::CloseMove()
{
    P_Move->hide();
    // Enables all direct children, whatever their state was before OpenMove, so the boxes that are
    // fixed in edit mode have to be disabled again right after. Without that, one opened and
    // closed panel would make the capital, its account and the creation date editable.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != P_Move)
            w->setEnabled(true);
    if (!create_)
        for (QWidget* w : std::initializer_list<QWidget*>{E_Code, E_FirstPrice, L_Variz, E_MemberDate})
            w->setEnabled(false);
    G_Others->setFocus();
}

void TFSaham_NE::ConfirmMove()
{
    const QString code = MsOthers.FieldByName(u"Sh_Code").AsString();
    const QString name = MsOthers.FieldByName(u"Sh_Name").AsString();
    // The percent as read from the database. Planned moves are kept in MsPending alone and do not
    // change this list, so p stays the starting value however many moves have been made.
    const int p = MsOthers.FieldByName(u"Sh_Percent").AsInteger();
    const int v = SE_Move->value();
    int s = SE_Percent->value();
    // Used with return, this leaves the panel open with the number back at 1, so the user can try
    // again; MsPending and SE_Percent have not been touched at that point.
    auto reset = [&](const QString& text) {
        ShowMsg(text);
        SE_Move->setValue(1);
        SE_Move->setFocus();
    };
    // Has to run before either branch, as it also places MsPending on the holder's row.
    const bool pending = findPending(code);
    if (create_) {
        // Create mode: v is the amount to take. With p = 40 and v = 10 the pending row becomes 40
        // to 30 and the new holder goes from 0 to 10.
        if (v < 1 || v > p)
            return reset(rangeText(p));
        if (!pending) {
            addPending(code, name, p, p - v);
            s += v;
        } else {
            if (AskMsg(QStringLiteral("      از اين سهامدار يک بار سهام کاسته شده   \r\n!!!آيا مي خواهيد اين مقدار به قبلي اضافه شود"),
                       mtConfirmation, {mbYes, mbNo}, padded(41, "اطلاع")) != mrYes)
                return CloseMove();
            // A further amount comes off the planned value, not off p. After 40 to 30, taking 5
            // more gives 40 to 25 and raises the new holder from 10 to 15; taking 35 would give -5
            // and is refused.
            const int n = MsPending.FieldByName(u"NewValue").AsInteger();
            if (n - v < 0)
                return reset(kMsgNegative);
            setPending(n - v);
            s += v;
        }
    } else {
        // Edit mode: v is the other holder's new percent. A value equal to the starting one is
        // refused even when a change is pending; going back to the start is done with UndoPending,
        // which removes the row.
        if (v == p)
            return reset(QStringLiteral("مقدار تغيير سهام با مقدار قبلي برابر است"));
        if (v < 0)
            return reset(QStringLiteral("مقدار سهام نمي تواند منفي باشد"));
        const QString ask = QStringLiteral("سهام اين سهامدار يک بار تغيير کرده است\r\n        آيا مي خواهيد قبلي اصلاح گردد؟");
        if (!pending) {
            // A raise is paid for by the edited holder, so it may not exceed what that holder has.
            // With s = 10 and p = 20, v = 30 is allowed and leaves 0, while v = 31 is refused. A
            // reduction needs no such check, because it adds to s.
            if (v > p && v - p > s)
                return reset(s == 0 ? QStringLiteral("افزايش سهام نمي توان انجام داد") : raiseText(s));
            s += p - v;
            addPending(code, name, p, v);
        } else {
            if (AskMsg(ask, mtConfirmation, {mbYes, mbNo}, padded(40, "اطلاع")) != mrYes)
                return CloseMove();
            const int o = MsPending.FieldByName(u"OldValue").AsInteger();
            const int n = MsPending.FieldByName(u"NewValue").AsInteger();
            // Takes the pending change back out of s and puts the new one in; both branches come
            // to s + n - v. Example: the edited holder had 30 and another went from 20 to 15, so s
            // = 35, o = 20, n = 15. Changing that to v = 10 gives 35 - 5 + 10 = 40; changing it to
            // v = 25 gives 35 + (15 - 20) - (25 - 20) = 25.
            const int t = v > p ? s + (n - o) - (v - o) : s - (o - n) + (o - v);
            if (t < 0)
                return reset(raiseText(s));
            s = t;
            setPending(v);
        }
    }
    // Reached only when the move was accepted. The pending row has been written by then, so row
    // and percent change together.
    SE_Percent->setValue(s);
    CloseMove();
}

void TFSaham_NE::UndoPending()
{
    // Works on the row selected in MsPending and takes back its whole change, not just the last of
    // several merged moves.
    if (MsPending.IsEmpty())
        return;
    if (AskMsg(QStringLiteral("آيا شما مطمئن هستيد؟"), mtConfirmation, {mbYes, mbNo}, padded(26, "تاييد")) != mrYes)
        return;
    const int o = MsPending.FieldByName(u"OldValue").AsInteger();
    const int n = MsPending.FieldByName(u"NewValue").AsInteger();
    // Reverses the row's effect on the dialog's holder. A row 40 to 25 had given 15, so 15 comes
    // off; a row 20 to 30 had cost 10, so 10 comes back. In edit mode a negative result is refused
    // and the row stays; in create mode the percent stops at 0 and the row is removed.
    const int s = SE_Percent->value() - (o - n);
    if (!create_ && s < 0) {
        ShowMsg(kMsgNegative);
        return;
    }
    SE_Percent->setValue(std::max(s, 0));
    MsPending.Delete();
}

bool TFSaham_NE::Validate()
{
    // Returns false at the first problem found. The checks that need just the boxes come first,
    // the ones that ask the database last.
    if (E_Name->text().trimmed().isEmpty())
        return Refuse(E_Name, kMsgNoName);
    // The birth date is optional: an empty box passes, a date that was begun but is not valid does
    // not.
    if (!E_BDate->IsEmpty() && !E_BDate->IsValid())
        return Refuse(E_BDate, kMsgBadDate);
    if (!(E_FirstPrice->Value() > Currency()))
        return Refuse(E_FirstPrice, QStringLiteral("مقدار سرمايه اوليه اين سهام دار را مشخص نماييد"));
    // The creation date is required, and NewRecord converts it without testing it again, so both
    // this check and the next one have to pass before a record is built.
    if (E_MemberDate->IsEmpty())
        return Refuse(E_MemberDate, QStringLiteral("تاريخ ايجاد سهامدار را وارد کنيد؟"));
    if (!E_MemberDate->IsValid())
        return Refuse(E_MemberDate, kMsgBadDate);
    if (!L_Variz->HasChoice()) {
        Refuse(L_Variz, QStringLiteral("حسابي را که مقدار اوليه سرمايه سهامدار به آن واريز ميشود را انتخاب نماييد"));
        L_Variz->DropDown();
        return false;
    }
    // The message is tied to the list of other holders, because that is where a percent comes
    // from: shares are moved over from them.
    if (SE_Percent->value() <= 0)
        return Refuse(G_Others, QStringLiteral("مقدار سرمايه اوليه سهام دار نمي تواند صفر باشد"));
    if (SE_Percent->value() > 100)
        return Refuse(G_Others, QStringLiteral("مقدار سهام اين سهامدار بايد بين 1 و 100 باشد"));
    // A failed query returns false as well, so a record is not accepted while it is unknown
    // whether the opening voucher is final.
    bool final = false;
    if (!TryDatabase(kWho, QString(), [&] { final = OpeningVoucherIsFinal(); }))
        return false;
    if (final)
        return Refuse(nullptr, QStringLiteral("سند افتتاحيه شما صادر شده است . ") + u'\r' +
                                   QStringLiteral("براي ايجاد سهامدار جديد بايد سند افتتاحيه در حالت غير قطعي قرار گيرد"));
    // The holder's own code is passed as the exception, so saving with an unchanged name does not
    // count as a duplicate. In create mode there is no query here; a duplicate name is reported
    // through the IX_SahamDaran key of kNewSahamdar.
    if (!create_) {
        bool taken = false;
        if (!TryDatabase(kWho, QString(), [&] {
                taken = FunctionValue(company(), QStringLiteral("ShareholderNameTaken"),
                                      {{"Name", E_Name->text().trimmed()}, {"Except_Code", code_}})
                            .toBool();
            }))
            return false;
        if (taken) {
            E_Name->clear();
            return Refuse(E_Name, QStringLiteral("نام سهامدار تکراري مي باشد"));
        }
    }
    return true;
}

void TFSaham_NE::moveArgs(TRecord& r) const
{
    QStringList codes;
    QList<qint64> percents;
    // Both lists are filled in the same pass, so equal positions belong to the same holder. The
    // percents are the new values, not the differences: rows 40 to 25 for A and 20 to 10 for B
    // give the codes A, B and the percents 25, 10. Without planned moves both arrays are empty.
    for (int i = 0; i < MsPending.ViewRowCount(); ++i) {
        codes << MsPending.ViewValue(i, 2).toString();
        percents << MsPending.ViewValue(i, 4).toInt();
    }
    r.Set(QStringLiteral("Move_Codes"), db::ArrayText(codes));
    r.Set(QStringLiteral("Move_Percents"), db::ArrayText(percents));
}

TRecord TFSaham_NE::NewRecord() const
{
    TRecord r;
    r.Set(QStringLiteral("Sh_Name"), E_Name->text().trimmed());
    r.Set(QStringLiteral("Sh_First_Price"), QVariant::fromValue(E_FirstPrice->Value()));
    r.Set(QStringLiteral("Sh_Percent"), SE_Percent->value());
    r.Set(QStringLiteral("Variz_Sahm_Be"), L_Variz->KeyValue());
    r.Set(QStringLiteral("Sh_NCode"), E_NCode->text().trimmed());
    r.Set(QStringLiteral("Sh_Tel"), E_Tel->text().trimmed());
    r.Set(QStringLiteral("Sh_Mobile"), E_Mobile->text().trimmed());
    r.Set(QStringLiteral("Sh_Add"), E_Add->text().trimmed());
    r.Set(QStringLiteral("Sh_Desc"), E_Desc->toPlainText().trimmed());
    // An empty or invalid birth date is sent as null, so FarsiStrToDate is not called on it.
    const QDate b = E_BDate->IsValid() ? FarsiStrToDate(E_BDate->Date()) : QDate();
    r.Set(QStringLiteral("sh_BDate"), b.isValid() ? QVariant(b) : QVariant());
    r.Set(QStringLiteral("sh_MemberShipDate"), QDateTime(FarsiStrToDate(E_MemberDate->Date()), QTime(0, 0)));
    // At most one of these two codes is filled: D_G_Code for the kind GUYS, D_P_Code for the other
    // kind FromTemplateClick accepts, PERSONNEL. For a holder typed in by hand both are null.
    r.Set(QStringLiteral("D_G_Code"), TemplateKind == u"GUYS" ? QVariant(TemplateCode) : QVariant());
    r.Set(QStringLiteral("D_P_Code"), !TemplateKind.isEmpty() && TemplateKind != u"GUYS" ? QVariant(TemplateCode) : QVariant());
    moveArgs(r);
    return r;
}

TRecord TFSaham_NE::EditRecord() const
{
    // Starts from the create record, so a new box added to NewRecord is in the edit record too; it
    // also has to be named in the arguments of kEditSahamdar.
    TRecord r = NewRecord();
    r.Set(QStringLiteral("Sh_Code"), code_);
    return r;
}

bool TFSaham_NE::eventFilter(QObject* o, QEvent* e)
{
    // Keeps this event from TEditDialog's filter, so whatever the base does when a box gets the
    // focus is not done for the creation date. Returning false still lets the box itself handle
    // the focus.
    if (e->type() == QEvent::FocusIn && o == E_MemberDate)
        return false;
    if (e->type() != QEvent::KeyPress)
        return TEditDialog::eventFilter(o, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter)
        return TEditDialog::eventFilter(o, e);
    // While the account list is open, Enter belongs to it and picks the account; moving the focus
    // here would take that key away.
    if (o == L_Variz && L_Variz->view()->isVisible())
        return false;
    // Enter walks through the boxes in the order of filling in. In edit mode the notes lead
    // straight to the list of holders, as the capital box is disabled and cannot take the focus.
    // From SE_Move it goes to the panel's confirm button, so a second Enter is what makes the
    // move.
    QWidget* next = nullptr;
    if (o == E_Name) next = E_NCode;
    else if (o == E_NCode) next = E_BDate;
    else if (o == E_BDate) next = E_Tel;
    else if (o == E_Tel) next = E_Mobile;
    else if (o == E_Mobile) next = E_Add;
    else if (o == E_Add) next = E_Desc;
    else if (o == E_Desc) next = E_FirstPrice->isEnabled() ? static_cast<QWidget*>(E_FirstPrice) : G_Others;
    else if (o == E_FirstPrice) next = L_Variz;
    else if (o == L_Variz) next = E_MemberDate;
    else if (o == E_MemberDate) next = G_Others;
    else if (o == G_Others || o == G_Pending) next = B_Ok;
    else if (o == SE_Move) next = B_MoveOk;
    if (!next)
        return TEditDialog::eventFilter(o, e);
    next->setFocus();
    return true;
}

void TFSaham_NE::keyPressEvent(QKeyEvent* e)
{
    // With the panel open, Escape closes the panel and not the dialog, and other keys that arrive
    // here are swallowed, so none of TEditDialog's own keys can act on a half-made move.
    if (P_Move->isVisible()) {
        if (e->key() == Qt::Key_Escape)
            CloseMove();
        else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == B_MoveOk)
            ConfirmMove();
        return;
    }
    if (create_ && e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F5)
        return NewDataClick();
    if (create_ && e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F6)
        return FromTemplateClick();
    TEditDialog::keyPressEvent(e);
}

// ---- the window

TFSaham::TFSaham(QWidget* owner) : TListForm(owner, CmdNew | CmdEdit | CmdDelete | CmdRefresh | CmdExport)
{
    setObjectName(QStringLiteral("FSaham"));
    setWindowTitle(QStringLiteral("تعريف و کارکرد سهامدار"));
    MsSaham.SetConnection(&company());
    MsSaham.SetStoredProcName(QStringLiteral("ShareholderList"));
    // Read from the right: the code first.
    Grid->SetColumns({{QStringLiteral("Sh_Code"), QStringLiteral("کد سهامدار"), 120},
                      {QStringLiteral("Sh_Name"), QStringLiteral("نام سهام دار"), 240},
                      {QStringLiteral("MemberShipFDate"), QStringLiteral("تاريخ عضويت"), 90},
                      {QStringLiteral("Sh_First_Price"), QStringLiteral("سرمايه اوليه"), 130},
                      {QStringLiteral("Sh_Percent"), QStringLiteral("درصد سهم"), 70}});
    // Sh_Code is the key of a row; EditRecord and DeleteRecord do nothing while CurrentKey is
    // empty.
    SetListDataSet(&MsSaham, QStringLiteral("Sh_Code"));
    SetSearchField(QStringLiteral("Sh_Name"), QStringLiteral("جستجوي نام سهامدار:"));
    B_New->setText(QStringLiteral("ايجاد   F2"));
    B_Edit->setText(QStringLiteral("اصلاح   F4"));
    B_Delete->setText(QStringLiteral("حذف  F3"));
    B_Back->setText(QStringLiteral("بازگشت  Esc"));
    Grid->SetExportName([] { return QStringLiteral("لیست سهامداران "); });

    // The details page.
    {
        auto* f = new QFormLayout(DetailArea());
        // Takes the label member by reference and fills it, so each call both makes the row and
        // sets the pointer that ShowDetails later writes through.
        auto add = [&](const char* caption, QLabel*& l, const char* name) {
            l = valueLabel(DetailArea(), name);
            f->addRow(QString::fromUtf8(caption), l);
        };
        add("کد سهامدار :", D_Code, "D_Code");
        add("نام سهامدار :", D_Name, "D_Name");
        add("کد ملي :", D_NCode, "D_NCode");
        add("تاريخ تولد :", D_BDate, "D_BDate");
        add("تاريخ ايجاد :", D_MemberDate, "D_MemberDate");
        add("مقدار سهام :", D_Percent, "D_Percent");
        add("مبلغ سهام اوليه:", D_FirstPrice, "D_FirstPrice");
        add("مبلغ سهام از سال قبل:", D_ByPrice, "D_ByPrice");
        add("واريز سهام به :", D_Variz, "D_Variz");
        add("تلفن :", D_Tel, "D_Tel");
        add("موبايل :", D_Mobile, "D_Mobile");
        add("آدرس :", D_Add, "D_Add");
        add("توضيحات :", D_Desc, "D_Desc");
    }

    // The statement page.
    RepSaham.setObjectName(QStringLiteral("RepSaham"));
    Tb_Statement = ui::Named(new QWidget, "Tb_Statement");
    PageControl->addTab(Tb_Statement, QStringLiteral("صورت سهام سهامداران"));
    E_FromDate = ui::Named(new ui::SolarDateEdit(Tb_Statement, ui::SolarDateEdit::Entry::MonthAndDay), "E_FromDate");
    E_ToDate = ui::Named(new ui::SolarDateEdit(Tb_Statement, ui::SolarDateEdit::Entry::MonthAndDay), "E_ToDate");
    for (QWidget* b : std::initializer_list<QWidget*>{E_FromDate, E_ToDate})
        b->setLayoutDirection(Qt::LeftToRight);
    B_Refresh = ui::Named(new QPushButton(QStringLiteral("بروز رساني   F5"), Tb_Statement), "B_Refresh");
    S_Code = valueLabel(Tb_Statement, "S_Code");
    S_Name = valueLabel(Tb_Statement, "S_Name");
    S_Percent = valueLabel(Tb_Statement, "S_Percent");
    BF_Bedeh = valueLabel(Tb_Statement, "BF_Bedeh");
    BF_Bestan = valueLabel(Tb_Statement, "BF_Bestan");
    BF_Mandeh = valueLabel(Tb_Statement, "BF_Mandeh");
    BF_Tash = valueLabel(Tb_Statement, "BF_Tash");
    L_SumBedeh = valueLabel(Tb_Statement, "L_SumBedeh");
    L_SumBestan = valueLabel(Tb_Statement, "L_SumBestan");
    L_Mandeh = valueLabel(Tb_Statement, "L_Mandeh");
    G_Statement = grid::NewBoundGrid(Tb_Statement, "G_Statement", &RepSaham,
                           {{QStringLiteral("M_Num"), QStringLiteral("شماره سند"), 60},
                            {QStringLiteral("ShDate"), QStringLiteral("تاريخ سند"), 75},
                            {QStringLiteral("NOTE"), QStringLiteral("شرح سند"), 90},
                            {QStringLiteral("S_Bedeh"), QStringLiteral("بدهکار"), 100},
                            {QStringLiteral("S_Bestan"), QStringLiteral("بستانکار"), 100},
                            {QStringLiteral("Tash"), QStringLiteral("تشخيص"), 45},
                            {QStringLiteral("Mandeh"), QStringLiteral("مانده حساب"), 100}});
    // Right and name are given as functions and so are worked out when asked for: the file name
    // carries the holder shown at that moment, not the one at construction.
    G_Statement->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    G_Statement->SetExportName([this] { return QStringLiteral("صورت سهام ") + S_Name->text(); });
    {
        auto* root = new QVBoxLayout(Tb_Statement);
        auto* head = new QGridLayout;
        ui::CaptionCells(head, Tb_Statement, 0, 0,
                         {{QStringLiteral("کد سهامدار :"), S_Code},
                          {QStringLiteral("نام سهامدار :"), S_Name},
                          {QStringLiteral("مقدار اوليه سهام :"), S_Percent}});
        ui::CaptionCells(head, Tb_Statement, 1, 0,
                         {{QStringLiteral("از تاريخ  :"), E_FromDate},
                          {QStringLiteral("تا تاريخ  :"), E_ToDate}});
        head->addWidget(B_Refresh, 1, 4, 1, 2);
        auto* bf = new QGroupBox(QStringLiteral("نقل حساب از قبل :"), Tb_Statement);
        auto* bfl = new QHBoxLayout(bf);
        for (auto [caption, l] : std::initializer_list<std::pair<const char*, QLabel*>>{
                 {"بدهکار :", BF_Bedeh}, {"بستانکار :", BF_Bestan}, {"مانده :", BF_Mandeh}}) {
            bfl->addWidget(new QLabel(QString::fromUtf8(caption), bf));
            bfl->addWidget(l, 1);
        }
        bfl->addWidget(BF_Tash);
        auto* sums = new QHBoxLayout;
        for (auto [caption, l] : std::initializer_list<std::pair<const char*, QLabel*>>{
                 {"بدهکار :", L_SumBedeh}, {"بستانکار :", L_SumBestan}, {"مانده :", L_Mandeh}}) {
            sums->addWidget(new QLabel(QString::fromUtf8(caption), Tb_Statement));
            sums->addWidget(l, 1);
        }
        root->addLayout(head);
        root->addWidget(bf);
        root->addWidget(G_Statement, 1);
        root->addLayout(sums);
    }
    connect(B_Refresh, &QPushButton::clicked, this, &TFSaham::RefreshStatement);
    E_FromDate->installEventFilter(this);
    E_ToDate->installEventFilter(this);
    // Connected after the page's boxes, labels and grid exist, because pageChanged writes to the
    // dates and reads the statement.
    connect(PageControl, &QTabWidget::currentChanged, this, &TFSaham::pageChanged);

    // Whether the year takes changes is read once and kept for the life of the window, while the
    // access flags and the current page are looked at on each evaluation. Editing and deleting are
    // closed on the statement page, creating is not.
    const bool year = YearTakesChanges();
    SetRight(CmdNew, [year] { return year && UserAccess.F_Sahamdar.Has(TI_Create); });
    SetRight(CmdEdit, [this, year] { return year && !OnStatementPage() && UserAccess.F_Sahamdar.Has(TI_Edit); });
    SetRight(CmdDelete, [this, year] { return year && !OnStatementPage() && UserAccess.F_Sahamdar.Has(TI_Delete); });
    SetRight(CmdExport, [] { return HasGroupWorkFlag(GW_CanExporteport); });
    OpenList();
}

bool TFSaham::OnStatementPage() const { return PageControl->currentWidget() == Tb_Statement; }

void TFSaham::ShowStatementPage() { PageControl->setCurrentWidget(Tb_Statement); }

void TFSaham::pageChanged()
{
    // The edit and delete rights depend on the page, so they have to be applied again on every
    // change of page.
    ApplyRights();
    if (PageControl->currentWidget() == Tb_List)
        E_Search->clear();
    if (!OnStatementPage())
        return;
    // Each visit to the statement page starts with the whole fiscal year; dates typed on an
    // earlier visit are replaced. They must be set before RefreshStatement, which checks and uses
    // them.
    E_FromDate->SetDate(DateToFarsiStr(YearBeginDate));
    E_ToDate->SetDate(DateToFarsiStr(YearEndDate));
    E_FromDate->setFocus();
    E_FromDate->setSelection(5, 8);
    RefreshStatement();
}

void TFSaham::ShowDetails()
{
    // With a closed or empty list the three helpers below return empty texts and read no field, so
    // the page is cleared rather than left showing the last holder.
    const bool any = MsSaham.Active() && !MsSaham.IsEmpty();
    auto f = [&](const char16_t* name) { return any ? MsSaham.FieldByName(name).AsString() : QString(); };
    auto d = [&](const char16_t* name) { return any ? dateText(MsSaham.FieldByName(name).Value()) : QString(); };
    auto money = [&](const char16_t* name) {
        return any ? CurrToGroupedStr(Currency::Parse(MsSaham.FieldByName(name).AsString()).value_or(Currency())) : QString();
    };
    D_Code->setText(f(u"Sh_Code"));
    D_Name->setText(f(u"Sh_Name"));
    D_NCode->setText(f(u"Sh_NCode"));
    D_BDate->setText(d(u"sh_BDate"));
    D_MemberDate->setText(d(u"Sh_MemberShipDate"));
    D_Percent->setText(f(u"Sh_Percent"));
    D_FirstPrice->setText(money(u"Sh_First_Price"));
    D_ByPrice->setText(money(u"Sh_BY_Price"));
    D_Variz->setText(f(u"Variz_Name"));
    D_Tel->setText(f(u"Sh_Tel"));
    D_Mobile->setText(f(u"Sh_Mobile"));
    D_Add->setText(f(u"Sh_Add"));
    D_Desc->setText(f(u"Sh_Desc"));
}

void TFSaham::NewRecord()
{
    TFSaham_NE dlg(this, true);
    TRecord rec;
    // The dialog is still alive after it is accepted, so the record is taken from its boxes here,
    // planned moves included. Without acceptance nothing is run.
    if (dlg.Edit(rec)) {
        rec = dlg.NewRecord();
        Run(kNewSahamdar, rec);
    }
}

void TFSaham::EditRecord()
{
    if (CurrentKey().isEmpty())
        return;
    // The dialog gets the values of the current row as a record and fills its boxes from that.
    TFSaham_NE dlg(this, false, CurrentRecord());
    TRecord rec;
    if (dlg.Edit(rec)) {
        rec = dlg.EditRecord();
        Run(kEditSahamdar, rec);
    } else {
        // A cancelled edit reads the list again, which a cancelled creation does not do.
        OpenList();
    }
}

void TFSaham::DeleteRecord()
{
    if (CurrentKey().isEmpty())
        return;
    // A holder of shares is refused before the question.
    if (MsSaham.FieldByName(u"Sh_Percent").AsInteger() > 0) {
        ShowMsg(QStringLiteral("اين سهامدار داراي سهام مي باشد و قابل حذف نمي باشد"));
        return;
    }
    if (!AskYesNo(QStringLiteral("مطمئن به حذف اين سرمايه گذار شرکت هستيد؟")))
        return;
    Run(kDelSahamdar, CurrentRecord());
}

void TFSaham::RefreshStatement()
{
    // Dates that are not accepted end the refresh before anything on the page changes.
    if (!StatementDatesOk(E_FromDate, E_ToDate))
        return;
    const QString from = E_FromDate->Date(), to = E_ToDate->Date();
    const bool any = MsSaham.Active() && !MsSaham.IsEmpty();
    // The code is kept trimmed, as it is both shown and used as the account code for the
    // statement. With no current row it is empty, the three labels are cleared and no statement is
    // read.
    Selected_SahamDar_AccCode = any ? MsSaham.FieldByName(u"Sh_Code").AsString().trimmed() : QString();
    S_Code->setText(Selected_SahamDar_AccCode);
    S_Name->setText(any ? MsSaham.FieldByName(u"Sh_Name").AsString() : QString());
    S_Percent->setText(any ? MsSaham.FieldByName(u"Sh_Percent").AsString() : QString());
    if (Selected_SahamDar_AccCode.isEmpty())
        return;
    // The override cursor has to be restored once for each time it is set. That holds here because
    // fillStatement does its reading inside TryDatabase and nothing returns in between.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fillStatement(Selected_SahamDar_AccCode);
    QApplication::restoreOverrideCursor();
    G_Statement->setFocus();
}

void TFSaham::fillStatement(const QString& code)
{
    TAccStatement st;
    // The table is set up afresh before each reading and outside TryDatabase, so its structure is
    // there for the grid even when the reading fails. In that case st keeps its initial values and
    // the figures below come from those.
    CreateAccStatementTable(RepSaham);
    TryDatabase(objectName(), QString(), [&] {
        st = FillAccStatement(company(), RepSaham, code, FarsiStrToDate(E_FromDate->Date()), FarsiStrToDate(E_ToDate->Date()),
                              TVerifyFilter::All, CompanyOptions().ViewRep_Date_Kind != 0);
    });
    // The members keep the amounts brought forward apart from those of the period. The labels
    // under the grid show the statement's totals instead, so SumBedeh and SumBestan need not equal
    // them.
    BroughtBedeh = st.broughtBedeh;
    BroughtBestan = st.broughtBestan;
    SumBedeh = st.periodBedeh;
    SumBestan = st.periodBestan;
    ShowBroughtForward(st, BF_Bedeh, BF_Bestan, BF_Mandeh, BF_Tash);
    ShowSums(st.TotalBedeh(), st.TotalBestan(), L_SumBedeh, L_SumBestan, L_Mandeh);
}

bool TFSaham::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter leads from the first date to the second and on to the refresh button.
            // Returning true ends the key there, so the window does not also act on it.
            if (o == E_FromDate) {
                E_ToDate->setFocus();
                return true;
            }
            if (o == E_ToDate) {
                B_Refresh->setFocus();
                return true;
            }
        }
    }
    return TListForm::eventFilter(o, e);
}

void TFSaham::RefreshList()
{
    // The refresh command follows the page in view: it reads the statement again on the statement
    // page and the list on the others. The statement therefore uses the list's rows as they were
    // last read.
    if (OnStatementPage())
        RefreshStatement();
    else
        TListForm::RefreshList();
}

// The window is registered under TFSaham, while its object name is FSaham; code that opens it
// through the registry needs the first.
void RegisterShareholderScreens() { RegisterScreen<TFSaham>(QStringLiteral("TFSaham")); }
