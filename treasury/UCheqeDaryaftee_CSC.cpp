/*
 * Lets the user choose where a received cheque goes and hands the choice back as a new status, a
 * destination account and a journal description. ShowFrom prepares one of seven operations, loads
 * its list and runs the dialog; activate then checks the set-up or loads the cheque. A choice
 * passes through ChooseTarget, which sets the destination code and name, and compose, which writes
 * the description from them. Confirm refuses an empty description or account, and after mrOk the
 * caller reads the result with GetCSC_Value. Nothing is written to the database here. FFormKind
 * drives nearly every step, so ShowFrom must come first.
 */
#include "treasury/UCheqeDaryaftee_CSC.h"
#include "treasury/UInFlow_CSC.h"

#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "ledger/UAccountRules.h"
#include "ledger/UFindCode.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"
#include "platform/widgets/ShowWhole.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FCheqeDaryaftee_CSC");
// The values double as indexes into the Pages stack, so their order must match the order of the
// addWidget calls in the constructor: parties 0, accounts 1, details 2, bank 3, cash box 4.
enum Page { PGuys, PAccounts, PDetails, PBank, PBox };

// The title, page, description prefix and connector of each operation (1 to 7).
struct TKindText {
    // A default only: for operation 5 ShowFrom replaces it with one of three titles, depending on
    // the kind of cheque selected.
    const char16_t* title;
    Page page;
    const char16_t* prefix;
    // Stands directly before the destination's name in the description, so it carries its own
    // trailing space, as the prefix does.
    const char16_t* connector;
};
// The position is the operation number less one, so a row cannot be moved or inserted without
// renumbering the cases in ShowFrom, activate, ChooseTarget and GetCSC_Value. Operations share
// pages: 3 and 5 use the details, 4 and 7 the bank.
const TKindText kKinds[] = {
    {u"واگذار کردن چک به يک شخص يا شرکت", PGuys, u"واگذار کردن چک ", u"به "},
    {u"واگذار کردن چک به يک کد حسابداري ", PAccounts, u"واگذار کردن چک ", u"به حساب "},
    {u"برگشت کردن چک ، اضافه کردن چک به دفتر اسناد برگشتي", PDetails, u"برگشت کردن چک ", u"به "},
    {u"در جريان وصول قرار دادن چک", PBank, u"در جريان وصول چک ", u"نزد بانک "},
    {u"عودت کردن چک به صاحب آن", PDetails, u"عودت کردن چک ", u"به "},
    {u"نقد کردن چک به صندوق", PBox, u"نقد کردن چک ", u"به "},
    {u"نقد کردن چک به بانک", PBank, u"نقد کردن چک ", u"به "},
};
// Clamps before indexing, so no number can read outside the table: 0 gives the first row, 4 gives
// index 3, and 9 gives the last row, index 6.
const TKindText& kindText(int kind) { return kKinds[qBound(1, kind, 7) - 1]; }

// Reads one heading code from the first AutoCode row by R_ID. A column holding only blanks becomes
// NULL in the query and an empty string here, so callers need just isEmpty to tell that a heading
// is not set.
QString autoCode(const char* column)
{
    // A column name cannot be a bound parameter, so it is put into the SQL text itself; pass only
    // column names written in the code, never input.
    const QVariant v = FDM1->MSConnection1.ExecScalar(
        QStringLiteral("SELECT nullif(btrim(%1), '') FROM dbo.AutoCode ORDER BY R_ID LIMIT 1").arg(QLatin1String(column)));
    return v.toString();
}

QLabel* valueLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The dialog is laid out right to left, where Qt mirrors a plain AlignRight to the left edge;
    // AlignAbsolute keeps it on the right.
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);   // beside its caption
    l->setWordWrap(true);
    return l;
}

} // namespace

// The first text names the heading that is missing, the second the one to define in the settings
// form. They are separate because callers may spell the two places differently, as activate does
// for the in-collection heading.
QString CscHeadingMessage(const QString& first, const QString& second)
{
    return QStringLiteral("سرفصل %1 در جدول کدهاي اطلاعاتي تعريف نشده است\r\n ابتدا بايد از طريق فرم تنظيمات برنامه سرفصل %2 را به برنامه معرفي نماييد")
        .arg(first, second);
}

// Builds all five pages once, whatever the operation; ShowFrom later picks the page and fills its
// data set. The data sets are opened there and not here, since their SQL depends on the operation
// and on the session's visibility lists.
TFCheqeDaryaftee_CSC::TFCheqeDaryaftee_CSC(QWidget* owner)
    : QDialog(owner ? owner : ui::DialogParent()), MsGuys(&FDM1->MSConnection1), MsAccounts(&FDM1->MSConnection1),
      MsBanks(&FDM1->MSConnection1), MsBoxes(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FCheqeDaryaftee_CSC"));
    setWindowTitle(QStringLiteral("تغيير در اسناد دريافتي"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);
    LTitle = ui::Named(new QLabel(this), "LTitle");
    QFont bold = LTitle->font();
    bold.setBold(true);
    LTitle->setFont(bold);
    v->addWidget(LTitle);
    Pages = ui::Named(new QStackedWidget(this), "Pages");
    v->addWidget(Pages, 1);

    // Parties.
    auto* guys = new QWidget(Pages);
    auto* gv = new QVBoxLayout(guys);
    auto* gs = new QHBoxLayout;
    EdGuySearch = ui::Named(new QLineEdit(guys), "EdGuySearch");
    gs->addWidget(new QLabel(QStringLiteral("جستجو :"), guys));
    gs->addWidget(EdGuySearch, 1);
    gv->addLayout(gs);
    GridGuys = ui::Named(new grid::GridView(guys), "GridGuys");
    GridGuys->SetColumns({{QStringLiteral("Guy_Code"), QStringLiteral("کد"), 80, true, true},
                          {QStringLiteral("G_Name"), QStringLiteral("نام شخص يا شرکت"), 250, true, true},
                          {QStringLiteral("KindText"), QStringLiteral("نوع"), 80, true, true},
                          {QStringLiteral("Acc_Code"), QStringLiteral("کد حسابداري"), 120, true, true}});
    GridGuys->SetDataSet(&MsGuys);
    gv->addWidget(GridGuys, 1);
    Pages->addWidget(guys);

    // Accounts: the choosable ones, by name and by code; the chart's tree by its picker.
    auto* accs = new QWidget(Pages);
    auto* av = new QVBoxLayout(accs);
    auto* af = new QHBoxLayout;
    EdAccName = ui::Named(new QLineEdit(accs), "EdAccName");
    EdAccCode = ui::Named(new QLineEdit(accs), "EdAccCode");
    EdAccCode->setLayoutDirection(Qt::LeftToRight);
    BTree = ui::Named(new QPushButton(QStringLiteral("انتخاب بصورت درختي Ctrl+T"), accs), "BTree");
    // Qt makes a dialog's push buttons auto-default, so Enter in a line edit would click one of
    // them. That is switched off for every button here, because Enter has its own meaning in each
    // field and list.
    BTree->setAutoDefault(false);
    af->addWidget(new QLabel(QStringLiteral("نام حساب :"), accs));
    af->addWidget(EdAccName, 2);
    af->addWidget(new QLabel(QStringLiteral("کد حساب :"), accs));
    af->addWidget(EdAccCode, 1);
    af->addWidget(BTree);
    av->addLayout(af);
    GridAccounts = ui::Named(new grid::GridView(accs), "GridAccounts");
    GridAccounts->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true},
                              {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 220, true, true},
                              {QStringLiteral("P_Name"), QStringLiteral("سرفصل"), 180, true, true}});
    GridAccounts->SetDataSet(&MsAccounts);
    av->addWidget(GridAccounts, 1);
    Pages->addWidget(accs);

    // The cheque's details.
    auto* det = new QWidget(Pages);
    auto* dg = new QGridLayout(det);
    LDetailsCaption = ui::Named(new QLabel(det), "LDetailsCaption");
    LDetailsCaption->setFont(bold);
    dg->addWidget(LDetailsCaption, 0, 0, 1, 4);
    // Each row holds the address of a label member, so one loop both creates the label and stores
    // it. A label added here also belongs in the list that loadCheque clears, or it would keep the
    // previous cheque's text.
    const struct {
        const char16_t* caption;
        QLabel** label;
        const char* name;
    } rows[] = {
        {u"شماره چک :", &LNo, "LNo"},
        {u"تاريخ سررسيد :", &LDate, "LDate"},
        {u"مبلغ :", &LPrice, "LPrice"},
        {u"شماره رسيد دريافت :", &LNuVajh, "LNuVajh"},
        {u"پشت نمره :", &LUserCode, "LUserCode"},
        {u"شرح چک :", &LDesc, "LDesc"},
        {u"کد حساب نگهدارنده :", &LHolderCode, "LHolderCode"},
        {u"نام حساب نگهدارنده :", &LHolderName, "LHolderName"},
        {u"نام پرداخت کننده اصلي چک  :", &LPayer, "LPayer"},
        {u"کد حساب دريافت کننده چک :", &LDestCode, "LDestCode"},
        {u"نام حساب دريافت کننده چک :", &LDestName, "LDestName"},
    };
    int r = 1;
    for (const auto& row : rows) {
        *row.label = ui::Named(valueLabel(det), row.name);
        dg->addWidget(new QLabel(QString::fromUtf16(row.caption), det), r, 0);
        dg->addWidget(*row.label, r, 1, 1, 3);
        ++r;
    }
    RgBounce = ui::Named(new ui::RadioGroup(QStringLiteral("تعيين وضعيت چک برگشتي "),
                                            {QStringLiteral("فعلاً چک نزد خودمان مي ماند"),
                                             QStringLiteral("چک را به صاحبش عودت مي دهيم")},
                                            det),
                         "RgBounce");
    // The eleven detail rows take grid rows 1 to 11, so r is 12 here and the choice lands below
    // them.
    dg->addWidget(RgBounce, r, 0, 1, 4);
    dg->setColumnStretch(3, 1);
    Pages->addWidget(det);

    // A bank.
    auto* bk = new QWidget(Pages);
    auto* bg = new QGridLayout(bk);
    LkBank = ui::Named(new ui::LookupBox(bk), "LkBank");
    LkBank->SetListSource(&MsBanks, QStringLiteral("B_Code"), QStringLiteral("DisplayName"),
                          {{QStringLiteral("DisplayName"), QStringLiteral("بانک")}});
    LBankInfo = ui::Named(valueLabel(bk), "LBankInfo");
    // The text brings its own line breaks, one per item, so wrapping is turned off to keep each
    // caption and its value on one line.
    LBankInfo->setWordWrap(false);
    bg->addWidget(new QLabel(QStringLiteral("بانک :"), bk), 0, 0);
    bg->addWidget(LkBank, 0, 1);
    bg->addWidget(LBankInfo, 1, 0, 1, 2);
    bg->setColumnStretch(1, 1);
    bg->setRowStretch(2, 1);
    Pages->addWidget(bk);

    // A cash box.
    auto* bx = new QWidget(Pages);
    auto* xg = new QGridLayout(bx);
    LkBox = ui::Named(new ui::LookupBox(bx), "LkBox");
    LkBox->SetListSource(&MsBoxes, QStringLiteral("S_Code"), QStringLiteral("S_Name"), {{QStringLiteral("S_Name"), QStringLiteral("صندوق")}});
    LBoxInfo = ui::Named(valueLabel(bx), "LBoxInfo");
    LBoxInfo->setWordWrap(false);
    xg->addWidget(new QLabel(QStringLiteral("صندوق :"), bx), 0, 0);
    xg->addWidget(LkBox, 0, 1);
    xg->addWidget(LBoxInfo, 1, 0, 1, 2);
    xg->setColumnStretch(1, 1);
    xg->setRowStretch(2, 1);
    Pages->addWidget(bx);

    auto* dl = new QHBoxLayout;
    EdDesc = ui::Named(new QLineEdit(this), "EdDesc");
    dl->addWidget(new QLabel(QStringLiteral("شرح در سند:"), this));
    dl->addWidget(EdDesc, 1);
    v->addLayout(dl);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BOk = ui::Named(new QPushButton(QStringLiteral("تاييد"), this), "BOk");
    BCancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "BCancel");
    for (QPushButton* b : {BOk, BCancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    setMinimumSize(620, 420);
    ApplyDefaultGridStyle(this);

    connect(BOk, &QPushButton::clicked, this, &TFCheqeDaryaftee_CSC::Confirm);
    connect(BCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(EdGuySearch, &QLineEdit::textChanged, this, &TFCheqeDaryaftee_CSC::filterGuys);
    connect(EdAccName, &QLineEdit::textChanged, this, &TFCheqeDaryaftee_CSC::filterAccounts);
    connect(EdAccCode, &QLineEdit::textChanged, this, &TFCheqeDaryaftee_CSC::filterAccounts);
    connect(GridGuys, &QAbstractItemView::doubleClicked, this, &TFCheqeDaryaftee_CSC::ChooseTarget);
    connect(GridAccounts, &QAbstractItemView::doubleClicked, this, &TFCheqeDaryaftee_CSC::ChooseTarget);
    // The destination of a bounced cheque depends on this choice, so a change reloads the cheque
    // and rewrites the description. The flag holds back the change ShowFrom may cause when it
    // resets the choice before the dialog is shown; activate does the first load.
    connect(RgBounce, &ui::RadioGroup::Changed, this, [this] {
        if (activated_)
            loadCheque();
    });
    // Both lookups share one handler. It first refreshes the information text, leaving it empty
    // when there is no choice, and then calls ChooseTarget, which ends with the focus in the
    // description, so a pick followed by Enter confirms.
    for (ui::LookupBox* box : {LkBank, LkBox})
        connect(box, &ui::LookupBox::Chosen, this, [this, box] {
            (box == LkBank ? LBankInfo : LBoxInfo)->setText(box == LkBank ? bankInfo() : QString());
            if (box == LkBox && box->HasChoice() && MsBoxes.Locate(u"S_Code", box->KeyValue()))
                LBoxInfo->setText(QStringLiteral("کد صندوق : %1\nموجودي : %2\nکد حساب : %3")
                                      .arg(MsBoxes.FieldByName(u"S_Code").AsString(),
                                           ui::GroupDigits(ui::DropZeroFraction(MsBoxes.FieldByName(u"Mandeh").AsCurrency().ToPlainString())),
                                           MsBoxes.FieldByName(u"S_Acc_Code").AsString()));
            if (box->HasChoice()) {
                ChooseTarget();
            }
        });
    connect(BTree, &QPushButton::clicked, this, [this] {
        TFindCodeOpen o;
        o.page = TFindCodePage::Tree;
        o.modeChoice = false;
        if (const auto c = FindAccountCode(this, o)) {
            // The picked account is stored directly and compose is called without ChooseTarget,
            // which would take the grid's current row instead and overwrite the pick.
            FselectedDestAccCode = c->AccCode;
            FselectedDestName = c->AccName.trimmed();
            compose();
        }
    });
    auto* tree = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    connect(tree, &QShortcut::activated, this, [this] {
        // The shortcut belongs to the whole dialog, and click() also works on a button whose page
        // is hidden, so without this test Ctrl+T would open the account picker during the other
        // operations.
        if (FFormKind == 2)
            BTree->click();
    });
    // Enter in the description confirms; in a list it chooses the row; in a search box it
    // goes to the list, as Down does; Delete empties a search box; Up and Down go between
    // the account's name and code.
    ui::OnEnterKey(EdDesc, [this] { Confirm(); });
    for (grid::GridView* g : {GridGuys, GridAccounts})
        ui::OnEnterKey(g, [this] { ChooseTarget(); });
    for (auto [box, list] : {std::pair{EdGuySearch, GridGuys}, std::pair{EdAccName, GridAccounts}, std::pair{EdAccCode, GridAccounts}}) {
        ui::EnterMovesTo(box, list);
        ui::OnKey(box, Qt::Key_Down, [list] { list->setFocus(); });
        ui::OnKey(box, Qt::Key_Delete, [box] { box->clear(); });
    }
    // Installed last, these come first.
    ui::OnKey(EdAccName, Qt::Key_Down, [this] { EdAccCode->setFocus(); });
    ui::OnKey(EdAccCode, Qt::Key_Up, [this] { EdAccName->setFocus(); });
}

// Resets the state left by an earlier showing, loads the data the operation needs and runs the
// dialog modally, returning its result. The widget argument is not used; the parent is the one
// given to the constructor. The same object can therefore be shown again for another cheque or
// operation.
int TFCheqeDaryaftee_CSC::ShowFrom(QWidget*, qint16 FormKind, double CheqeId, const QString& ChNo, const QString& ChDate,
                                   TSelectedCheqeKind MySelectedCheqeKind)
{
    // Clamped once here, so every later switch can rely on 1 to 7. GetCSC_Value does so when it
    // treats its default case as operation 7.
    FFormKind = qint16(qBound(1, int(FormKind), 7));
    FSelectedCheqeKind = MySelectedCheqeKind;
    FSelectedCheqeNo = ChNo;
    FSelectedCheqeDate = ChDate;
    SelectedCheqeAutoID = CheqeId;
    FselectedDestAccCode.clear();
    FselectedDestName.clear();
    // Must be cleared before the bounce choice is reset below and before the dialog is shown: it
    // keeps that reset from loading a cheque and lets activate run once for this showing.
    activated_ = false;
    const TKindText& k = kindText(FFormKind);
    QString title = QString::fromUtf16(k.title);
    if (FFormKind == 5)
        title = FSelectedCheqeKind == Daryaftee_Mojod         ? QStringLiteral("عودت کردن چک به صاحبش")
                : FSelectedCheqeKind == DaryafteeVagozarShode ? QStringLiteral("برگرداندن چک به ما - اضافه شدن چک به اسناد دريافتي")
                                                              : QStringLiteral("عودت کردن چک برگشتي به صاحبش");
    LTitle->setText(title);
    Pages->setCurrentIndex(k.page);
    RgBounce->setVisible(FFormKind == 3);
    RgBounce->SetItemIndex(0);
    LDetailsCaption->setText(FFormKind == 3 ? QStringLiteral("مشخصات چک برگشت شده :") : QStringLiteral("مشخصات چک عودت شده :"));
    HelpContext = FFormKind == 3 ? 17161010 : FFormKind == 5 ? 17161011 : 0;
    // disableConfirm may have switched the button off in an earlier showing.
    BOk->setEnabled(true);
    TryDatabase(kWho, {}, [&] {
        if (FFormKind == 1) {
            MsGuys.Close();
            MsGuys.SetSQL(QStringLiteral(
                "SELECT g.Guy_Code, g.G_Name, g.G_Kind, CASE g.G_Kind WHEN 0 THEN 'خريدار' WHEN 1 THEN 'فروشنده' WHEN 2 THEN 'همکار' END "
                "AS KindText, dbo.Guy_AccCode(g.Guy_Code, NULL) AS Acc_Code FROM dbo.Guys g "
                "WHERE dbo.IsVisible((SELECT dbo.UserGuyList(:List)), g.Guy_Code) ORDER BY g.G_Name"));
            BindParams(MsGuys, {{QStringLiteral("List"), Session().VisGuys}});
            MsGuys.Open();
        } else if (FFormKind == 2) {
            MsAccounts.Close();
            // The WITH clause has to open the statement, since the query cross joins its t. Only
            // accounts of level 3 or deeper without children are offered. The left join keeps an
            // account whose parent row is absent, with an empty P_Name.
            MsAccounts.SetSQL(QStringLiteral("WITH ") + QLatin1String(kTradePrefixes) +
                              QStringLiteral(" SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name, ltrim(p.Acc_Name) AS P_Name "
                                             "FROM dbo.Accounting_Code a CROSS JOIN t "
                                             "LEFT JOIN dbo.Accounting_Code p ON p.Acc_Code = a.P_Code "
                                             "WHERE a.Acc_Level >= 3 AND NOT a.Has_Child AND ") +
                              QLatin1String(kAccountRules) + QStringLiteral(" ORDER BY a.Acc_Code"));
            BindAccountRules(MsAccounts);
            MsAccounts.Open();
        } else if (FFormKind == 4 || FFormKind == 7) {
            MsBanks.Close();
            // The inner join on Bank_Acc drops banks that have no account under the in-collection
            // heading, for operation 7 as well as 4. InFlowCount counts cheques whose latest
            // status is 1, the status GetCSC_Value gives operation 4, and which are held by that
            // bank's in-collection account.
            MsBanks.SetSQL(QStringLiteral("SELECT b.B_Code, ") + BankDisplayNameSql() + QStringLiteral(
                " AS DisplayName, b.B_Acc_Code, f.Acc_Code AS InFlow_Acc, "
                "(j.Bedeh - j.Bestan) AS Mandeh, "
                "(SELECT count(*) FROM dbo.Cheqe c WHERE c.Ch_Type = '0' AND c.Ch_IsLastStatus AND c.Ch_Status = 1 "
                " AND c.Ch_DtAcc = f.Acc_Code) AS InFlowCount "
                "FROM dbo.Bank b JOIN dbo.Bank_Acc f ON f.B_Code = b.B_Code AND f.P_Code = :InFlow "
                "JOIN dbo.Accounting_Code j ON j.Acc_Code = b.B_Acc_Code "
                "WHERE dbo.SessionSees('Vi_Bank', :List, b.B_Code) ORDER BY b.B_Code"));
            BindParams(MsBanks, {{QStringLiteral("InFlow"), autoCode("Acc_Bank_InFlow")}, {QStringLiteral("List"), Session().VisBank}});
            MsBanks.Open();
            LkBank->Reload();
            // Filling the list must not leave a bank preselected: the destination is set only when
            // the user picks one. The cash box below is treated the same way.
            LkBank->setCurrentIndex(-1);
        } else if (FFormKind == 6) {
            MsBoxes.Close();
            MsBoxes.SetSQL(QStringLiteral("SELECT s.S_Code, btrim(s.S_Name) AS S_Name, s.S_Acc_Code, (a.Bedeh - a.Bestan) AS Mandeh "
                                          "FROM dbo.Sandogh s JOIN dbo.Accounting_Code a ON a.Acc_Code = s.S_Acc_Code "
                                          "WHERE dbo.SessionSees('Vi_Sandogh', :List, s.S_Code) ORDER BY s.S_Code"));
            BindParams(MsBoxes, {{QStringLiteral("List"), Session().VisSandogh}});
            MsBoxes.Open();
            LkBox->Reload();
            LkBox->setCurrentIndex(-1);
        }
    });
    LBankInfo->clear();
    LBoxInfo->clear();
    EdDesc->clear();
    // Open at a size that shows every control of the page (a bounced cheque's details with
    // the choice of where it goes).
    ui::FitOnScreen(*this);
    return ui::ExecModal(*this);
}

// The zero timer puts activate off until the event loop runs again, so its messages appear over a
// dialog already on screen. A later show event, such as after a restore, finds activated_ set and
// does nothing.
void TFCheqeDaryaftee_CSC::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QTimer::singleShot(0, this, &TFCheqeDaryaftee_CSC::activate);
}

// Ends an operation that cannot be completed, leaving Cancel as the way out. Disabling the button
// also stops Enter in the description, because Confirm tests the button's state first.
void TFCheqeDaryaftee_CSC::disableConfirm(const QString& message)
{
    ShowMsg(message);
    BOk->setEnabled(false);
    BCancel->setFocus();
}

void TFCheqeDaryaftee_CSC::activate()
{
    if (activated_)
        return;
    activated_ = true;
    switch (FFormKind) {
    case 1:
        EdGuySearch->setFocus();
        break;
    case 2:
        EdAccName->setFocus();
        break;
    case 3:
    case 5:
        EdDesc->setFocus();
        loadCheque();
        break;
    case 4:
    case 7: {
        // Tested for operation 7 too, because the bank list is joined through the in-collection
        // accounts. The order gives the most basic cause first: missing in-collection heading,
        // then missing current-account heading for 7, then an empty bank list.
        const bool inflowSet = !autoCode("Acc_Bank_InFlow").isEmpty();
        if (!inflowSet)
            disableConfirm(CscHeadingMessage(QStringLiteral("درجريان وصول"), QStringLiteral("در جريان وصول")));
        else if (FFormKind == 7 && autoCode("Acc_Bank_Jary").isEmpty())
            disableConfirm(CscHeadingMessage(QStringLiteral("حساب جاري بانک"), QStringLiteral("حساب جاري بانک")));
        else if (MsBanks.RecordCount() == 0)
            disableConfirm(FFormKind == 4 ? kMsgCscNoInFlowBanks : kMsgCscNoBanks);
        else
            LkBank->setFocus();
        break;
    }
    case 6:
        if (MsBoxes.RecordCount() == 0)
            disableConfirm(kMsgCscNoBoxes);
        else
            LkBox->setFocus();
        break;
    }
}

// Shows the cheque and works out its destination for operations 3 and 5. Labels and destination
// are cleared first, so if the query fails or finds no row, nothing of an earlier load remains and
// Confirm refuses for lack of an account.
void TFCheqeDaryaftee_CSC::loadCheque()
{
    chequeFound_ = false;
    for (QLabel* l : {LNo, LDate, LDesc, LPrice, LNuVajh, LUserCode, LHolderCode, LHolderName, LPayer, LDestCode, LDestName})
        l->clear();
    FselectedDestAccCode.clear();
    FselectedDestName.clear();
    db::Query q(&FDM1->MSConnection1);
    const bool ok = TryDatabase(kWho, {}, [&] {
        // Row c is the cheque's selected row and f its first one. With FS_AutoId 12, row 57 is
        // joined to row 12, while row 12 itself, with FS_AutoId 0, is joined to itself. The
        // original payer, the receipt number and the debtor account come from f, the current
        // holder from c.
        q.SetSQL(QStringLiteral(
            "SELECT c.Ch_No, c.Ch_ShDate, c.Ch_Price, c.Ch_Desc, c.Ch_UserCode, c.Ch_SeAcc, c.Ch_DtAcc, c.FS_AutoId, "
            "ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = c.Ch_DtAcc)) AS DtName, "
            "ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = c.Ch_SeAcc)) AS SeName, "
            "f.Ch_SeAcc AS First_SeAcc, ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = f.Ch_SeAcc)) AS FirstName, "
            "(SELECT v.Nu_Vajh FROM dbo.H_Vajh v WHERE v.Id_Vajh = f.Vajh_Id) AS Nu_Vajh, "
            "(SELECT x.Acc_Code FROM dbo.AccBedehOneHesab(f.Ch_SeAcc) x) AS Debtor, "
            "(SELECT ltrim(x.Acc_Name) FROM dbo.AccBedehOneHesab(f.Ch_SeAcc) x) AS DebtorName, "
            "(SELECT nullif(btrim(h.Acc_Cheqe_Bargashty), '') FROM dbo.AutoHesab h WHERE h.R_ID = 1) AS Bargashty, "
            "(SELECT btrim(a.Acc_Name) FROM dbo.AutoHesab h JOIN dbo.Accounting_Code a ON a.Acc_Code = btrim(h.Acc_Cheqe_Bargashty) "
            " WHERE h.R_ID = 1) AS BargashtyName "
            "FROM dbo.Cheqe c JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN c.FS_AutoId = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END "
            "WHERE c.Ch_AutoId = :Id AND c.Ch_Type = '0'"));
        BindParams(q, {{QStringLiteral("Id"), qint64(SelectedCheqeAutoID)}});
        q.Open();
    });
    if (!ok || q.RecordCount() == 0)
        return;
    chequeFound_ = true;
    auto s = [&](const char16_t* f) { return q.FieldByName(f).AsString().trimmed(); };
    LNo->setText(s(u"Ch_No"));
    LDate->setText(s(u"Ch_ShDate"));
    LDesc->setText(s(u"Ch_Desc"));
    LPrice->setText(ui::GroupDigits(ui::DropZeroFraction(q.FieldByName(u"Ch_Price").AsCurrency().ToPlainString())));
    LNuVajh->setText(s(u"Nu_Vajh"));
    LUserCode->setText(s(u"Ch_UserCode"));
    LHolderCode->setText(s(u"Ch_DtAcc"));
    LHolderName->setText(s(u"DtName"));
    LPayer->setText(s(u"FirstName"));
    QString code, name;
    if (FFormKind == 3) {
        // Choice 1 sends the bounced cheque to the account found from its first payer, choice 0 to
        // the bounced-cheque account in AutoHesab.
        if (RgBounce->ItemIndex() == 1) {
            code = s(u"Debtor");
            name = s(u"DebtorName");
        } else {
            code = s(u"Bargashty");
            if (!code.isEmpty())
                name = s(u"BargashtyName");
        }
        // A warning only; the code goes on to fill the labels. If the account code is empty,
        // Confirm will refuse it.
        if (code.isEmpty() || name.isEmpty())
            ShowMsg(kMsgCscNoBounceAccount);
    } else if (FSelectedCheqeKind == DaryafteeVagozarShode) {
        code = s(u"Ch_SeAcc");   // the holder it was assigned from
        name = s(u"SeName");
    } else {
        code = s(u"First_SeAcc");   // the account its first row was credited from
        name = s(u"FirstName");
    }
    LDestCode->setText(code);
    LDestName->setText(name);
    ChooseTarget();
}

QString TFCheqeDaryaftee_CSC::bankInfo() const
{
    if (!LkBank->HasChoice())
        return {};
    // Locate moves the data set's current row, which a const method may not do, hence the cast.
    // The data set is left on the chosen bank.
    auto& q = const_cast<db::Query&>(MsBanks);
    if (!q.Locate(u"B_Code", LkBank->KeyValue()))
        return {};
    return QStringLiteral("کد بانک : %1\nموجودي : %2\nکد حساب جاري : %3\nکد در جريان وصول : %4\nچکهاي در جريان وصول : %5")
        .arg(q.FieldByName(u"B_Code").AsString(), ui::GroupDigits(ui::DropZeroFraction(q.FieldByName(u"Mandeh").AsCurrency().ToPlainString())),
             q.FieldByName(u"B_Acc_Code").AsString(), q.FieldByName(u"InFlow_Acc").AsString(),
             q.FieldByName(u"InFlowCount").AsString());
}

// Turns the current choice of the active page into the destination code and name and then rewrites
// the description. It is called on Enter or double-click in a list, after a lookup pick, and at
// the end of loadCheque.
void TFCheqeDaryaftee_CSC::ChooseTarget()
{
    QString code, name;
    bool any = true;
    switch (FFormKind) {
    case 1: {
        if (MsGuys.IsEmpty()) {
            any = false;
            break;
        }
        const int kind = MsGuys.FieldByName(u"G_Kind").AsInteger();
        // Kind 1 parties are checked against the creditor heading, all others against the debtor
        // one. The heading's value is not used further; it only decides whether the account for
        // this kind is asked for.
        const QString heading = autoCode(kind == 1 ? "Acc_Bestan" : "Acc_Bedeh");
        name = MsGuys.FieldByName(u"G_Name").AsString().trimmed();
        if (!heading.isEmpty()) {
            db::Query q(&FDM1->MSConnection1);
            TryDatabase(kWho, {}, [&] {
                q.SetSQL(QStringLiteral("SELECT dbo.Guy_AccCode(:Code, :Kind) AS Acc_Code"));
                BindParams(q, {{QStringLiteral("Code"), MsGuys.FieldByName(u"Guy_Code").AsString()}, {QStringLiteral("Kind"), kind}});
                q.Open();
                code = q.FieldByName(u"Acc_Code").AsString();
            });
        }
        // The name is still stored and described after this message. Confirm then falls back to
        // the account code in the party's list row, which was obtained without a kind.
        if (code.isEmpty())
            ShowMsg(kMsgCscPartyNoAccount);
        break;
    }
    case 2:
        if (MsAccounts.IsEmpty()) {
            any = false;
            break;
        }
        code = MsAccounts.FieldByName(u"Acc_Code").AsString();
        name = MsAccounts.FieldByName(u"Acc_Name").AsString().trimmed();
        break;
    case 3:
    case 5:
        if (chequeFound_) {
            // The labels are the source of the account here, not just its display, so any
            // formatting added to their text would end up in the destination code.
            code = LDestCode->text();
            name = LDestName->text();
        }
        break;
    case 4:
    case 7:
        if (!LkBank->HasChoice() || !MsBanks.Locate(u"B_Code", LkBank->KeyValue())) {
            any = false;
            break;
        }
        // The same bank row serves two operations: placing in collection books to its
        // in-collection account, cashing to its current account.
        code = MsBanks.FieldByName(FFormKind == 4 ? u"InFlow_Acc" : u"B_Acc_Code").AsString();
        name = MsBanks.FieldByName(u"DisplayName").AsString();
        break;
    case 6:
        if (!LkBox->HasChoice() || !MsBoxes.Locate(u"S_Code", LkBox->KeyValue())) {
            any = false;
            break;
        }
        code = MsBoxes.FieldByName(u"S_Acc_Code").AsString();
        name = MsBoxes.FieldByName(u"S_Name").AsString();
        break;
    }
    if (!any) {
        // With nothing to choose, an empty description makes Confirm stop at its first check.
        EdDesc->clear();
        return;
    }
    FselectedDestAccCode = code;
    FselectedDestName = name;
    compose();
}

// Overwrites the whole description, including text the user typed, so edits belong after the last
// choice. For cheque 123 the middle part begins "[ 123," and continues with the due date and " ]
// ", then connector, name and DateOfSabt in parentheses. The closing right-to-left mark keeps the
// last parenthesis in its place in right-to-left text.
void TFCheqeDaryaftee_CSC::compose()
{
    const TKindText& k = kindText(FFormKind);
    EdDesc->setText(QString::fromUtf16(k.prefix) + QStringLiteral("[ ") + FSelectedCheqeNo + QStringLiteral(",به تاريخ") +
                    FSelectedCheqeDate + QStringLiteral(" ] ") + QString::fromUtf16(k.connector) + FselectedDestName +
                    QStringLiteral(" در (") + DateOfSabt + QStringLiteral(")") + QChar(0x200F));
    EdDesc->setFocus();
    // The cursor goes to the end with nothing selected, so typing adds to the text and does not
    // replace it.
    EdDesc->deselect();
    EdDesc->end(false);
}

void TFCheqeDaryaftee_CSC::Confirm()
{
    if (!BOk->isEnabled())
        return;
    if (EdDesc->text().trimmed().isEmpty()) {
        ShowMsg(kMsgCscNoDescription);
        EdDesc->setFocus();
        return;
    }
    if (FFormKind == 1) {
        if (MsGuys.IsEmpty()) {
            // Parties are the one case with a fallback: if the user never chose a row but typed a
            // description, the current row is taken; if a name was chosen without an account, only
            // the code is filled in. An empty list clears the code, so the test below refuses.
            FselectedDestAccCode.clear();
        } else if (FselectedDestAccCode.isEmpty() && FselectedDestName.isEmpty()) {
            FselectedDestAccCode = MsGuys.FieldByName(u"Acc_Code").AsString();
            FselectedDestName = MsGuys.FieldByName(u"G_Name").AsString().trimmed();
        } else if (FselectedDestAccCode.isEmpty()) {
            FselectedDestAccCode = MsGuys.FieldByName(u"Acc_Code").AsString();
        }
    }
    if (FselectedDestAccCode.trimmed().isEmpty()) {
        ShowMsg(kMsgCscNoTarget);
        return;
    }
    done(mrOk);
}

// Meant to be read after ShowFrom returned mrOk, while the fields still hold that choice. The
// status numbers are not the operation numbers: 1 and 2 both give 6, 3 gives 2, 4 gives 1, 6 gives
// 5 and 7 gives 3.
void TFCheqeDaryaftee_CSC::GetCSC_Value(TCSCFormValue& value) const
{
    value = TCSCFormValue{};   // the fields this dialog does not fill stay empty
    value.NoteInSanad = EdDesc->text();
    switch (FFormKind) {
    case 1:
    case 2:
        value.NewCheqeStatus = 6;
        break;
    case 3:
        // The same status for both bounce choices; whether the cheque stays or goes back to its
        // owner shows only in the destination account.
        value.NewCheqeStatus = 2;
        break;
    case 4:
        value.NewCheqeStatus = 1;
        break;
    case 5:
        // An assigned cheque coming back to us returns to status 0; any other return goes to the
        // owner with status 4.
        value.NewCheqeStatus = FSelectedCheqeKind == DaryafteeVagozarShode ? 0 : 4;
        break;
    case 6:
        value.NewCheqeStatus = 5;
        break;
    default:
        value.NewCheqeStatus = 3;
        break;
    }
    value.DestAccCode = FselectedDestAccCode;
    value.NameDest = FselectedDestName;
}

void TFCheqeDaryaftee_CSC::filterGuys()
{
    const QString pattern = QStringLiteral("*") + EdGuySearch->text().trimmed() + QStringLiteral("*");
    if (EdGuySearch->text().trimmed().isEmpty()) {
        MsGuys.SetFiltered(false);
        return;
    }
    // The pattern is captured by value because the filter outlives this call. Typing ali gives
    // *ali*, and switching the filter off and on has the rows tested against the new pattern.
    MsGuys.OnFilterRecord = [pattern](db::DataSet& d) { return MatchesSearchPattern(d.FieldByName(u"G_Name").AsString(), pattern); };
    MsGuys.SetFiltered(false);
    MsGuys.SetFiltered(true);
}

void TFCheqeDaryaftee_CSC::filterAccounts()
{
    const QString name = EdAccName->text().trimmed(), code = EdAccCode->text().trimmed();
    if (name.isEmpty() && code.isEmpty()) {
        MsAccounts.SetFiltered(false);
        return;
    }
    const QString np = name.isEmpty() ? QString() : MakeSearchPattern(name);
    const QString cp = code.isEmpty() ? QString() : MakeSearchPattern(code);
    // Both boxes must match when both are filled; an empty box leaves its pattern empty and sets
    // no condition. With only a code typed, the name test passes for every row.
    MsAccounts.OnFilterRecord = [np, cp](db::DataSet& d) {
        return (np.isEmpty() || MatchesSearchPattern(d.FieldByName(u"Acc_Name").AsString(), np)) &&
               (cp.isEmpty() || MatchesSearchPattern(d.FieldByName(u"Acc_Code").AsString(), cp));
    };
    MsAccounts.SetFiltered(false);
    MsAccounts.SetFiltered(true);
}

