/*
 * Extends the treasury list screen for banks with a details page, more statement headings,
 * printing, Excel import, cheque tools and two pages that maintain a bank's payment instruments
 * and gateways. The current row of MSList is the shared state from which the details, both row
 * queries and the cheque commands take their bank. One handler refills the page in view when that
 * row, the list or the tab changes. The commands of the two pages share a course: test the bank
 * and the user's right, ask, run a stored procedure through RunOperation, reopen the rows and
 * report success.
 */
#include "treasury/UBank.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/UScreenOpener.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "core/UYearRule.h"
#include "platform/db/Field.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/report/Report.h"
#include "platform/widgets/Modal.h"
#include "treasury/UBankPayLinks.h"
#include "treasury/UDasteCheqe_NE.h"
#include "treasury/UPrintCheqeList.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

namespace {

const QString kNoBank = QStringLiteral("هيچ بانکي تعريف نشده است");
const QString kImportScreen = QStringLiteral("TFImportExcel");
const QString kChequeBooksScreen = QStringLiteral("TFDastecheqe");

// A new bank as one of the store's cash boxes: its account under its name, offered.
const TOperation kNewBankCashBox{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("New_CashSandogh;1"),
    .args = {"Cs_AccCode", "Cs_Alias", "Cs_IsActive"},
    .outcomes = {{1, "بانک مورد نظر بعنوان صندوق فروشگاهي تعيين گرديد."},
                 {-2, "کد وارد شده تکراري مي باشد."},
                 {-1, "اضافه نمودن حساب جديد با مشکل مواجه شد."}},
    .errorDetail = true,
    .changes = {QStringLiteral("CashSandogh")},
};

// Makes a value field whose text can be selected with the mouse. AlignAbsolute pins the side, so
// numbers stay at the left edge and names at the right even where the layout is mirrored for a
// right-to-left form.
QLabel* shown(QWidget* parent, const char* name, bool leftToRight = false)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(leftToRight ? 130 : 160);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setAlignment((leftToRight ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter);
    if (leftToRight)
        l->setLayoutDirection(Qt::LeftToRight);
    return l;
}

// A group of caption and value rows, two pairs a row.
QGroupBox* group(QWidget* parent, const QString& title, std::initializer_list<std::pair<const char*, QLabel*>> rows)
{
    auto* g = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(g);
    // Two pairs share a row, and a pair takes two columns. For the fourth pair i is 3: the caption
    // goes to row 1, column 2 and the value to row 1, column 3. Adding a value label also moves it
    // from the page into the group box, which becomes its parent.
    int i = 0;
    for (const auto& [caption, value] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), g), i / 2, (i % 2) * 2);
        grid->addWidget(value, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // Only the two value columns take up spare width; the captions keep their own.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return g;
}

const QString kSureDelete = QStringLiteral("آیا مطمئن به حذف این درگاه هستید ؟");
const QString kTerminalDone = QStringLiteral("عملیات بدرستی انجام شد. .");
const QString kTerminalFailed = QStringLiteral("عملیات با خطا مواجه شد");

// On success the result code is the new row's RowID, by which NewEPayment finds it again; -2 and
// -1 are refusals with texts of their own.
const TOperation kNewEPayment{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("New_BankEPaymenr;1"),
    .args = {TArg("B_Code"), TArg("PayLinkID"), TArg("PayLinkName", "PayLinkName", true), TArg("PayLinkKind"), TArg("UserName"),
             TArg("Pass"), TArg("PayLinkDesc", "PayLinkDesc", true), TArg("Active")},
    .outcomes = {{-2, "کد وارد شده تکراري مي باشد."}, {-1, "ایجاد درگاه با خطا مواجه شد"}},
    .changes = {QStringLiteral("Bank_EPayment")},
};
// The row is identified by RowID, because PayLinkID is itself among the values sent for storing.
const TOperation kEditEPayment{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("Edit_BankEPayment;1"),
    .args = {TArg("RowID"), TArg("B_Code"), TArg("PayLinkID"), TArg("PayLinkName", "PayLinkName", true), TArg("PayLinkKind"),
             TArg("UserName"), TArg("Pass"), TArg("PayLinkDesc", "PayLinkDesc", true), TArg("Active")},
    .outcomes = {{-2, "کد وارد شده تکراري مي باشد."}},
    .changes = {QStringLiteral("Bank_EPayment")},
};
const TOperation kDelEPayment{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("Del_BankEPayment;1"),
    .args = {TArg("B_Code"), TArg("RowID")},
    .changes = {QStringLiteral("Bank_EPayment")},
};
// The instruments' three: every refusal has the one text.
const TOperation kNewTerminal{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("New_Bank_Terminal;1"),
    .args = {TArg("B_Code"), TArg("TID"), TArg("TAcceptorNu", "TAcceptorNu", true), TArg("TKind"), TArg("TUserName"),
             TArg("TPass"), TArg("TIinn", "TIinn", true)},
    .failure = kTerminalFailed,
    .changes = {QStringLiteral("Bank_Terminal")},
};
// Takes no bank code, unlike the gateway's edit: RowID is what points at the row, so EditTerminal
// has only that to set after the dialog.
const TOperation kEditTerminal{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("Edit_Bank_Terminal;1"),
    .args = {TArg("RowID"), TArg("TID"), TArg("TAcceptorNu", "TAcceptorNu", true), TArg("TKind"), TArg("TUserName"),
             TArg("TPass"), TArg("TIinn", "TIinn", true)},
    .failure = kTerminalFailed,
    .changes = {QStringLiteral("Bank_Terminal")},
};
// The instrument is identified by bank code and TID, not by RowID as a gateway is, so
// DeleteTerminal has to send the TID.
const TOperation kDelTerminal{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("Del_Bank_Terminal;1"),
    .args = {TArg("B_Code"), TArg("TID")},
    .failure = kTerminalFailed,
    .changes = {QStringLiteral("Bank_Terminal")},
};

// The strip over a page's grid: its three commands, each a click or its key in the page.
void commandStrip(QWidget* page, QVBoxLayout* v, const char* prefix, std::function<void()> del, std::function<void()> edit,
                  std::function<void()> add)
{
    // Builds the buttons and shortcuts from one table, so a button and its key run the same
    // function. The page is the context of the connections, which end when it is destroyed.
    auto* strip = new QHBoxLayout;
    strip->setSpacing(0);
    struct Cmd {
        const char* caption;
        const char* name;
        Qt::Key key;
        std::function<void()> run;
    };
    for (const Cmd& c : {Cmd{"Ctrl+F3 = حذف ", "Del", Qt::Key_F3, del}, Cmd{"Ctrl+F4 = اصلاح", "Edit", Qt::Key_F4, edit},
                         Cmd{"Ctrl+F2 = جدید", "New", Qt::Key_F2, add}}) {
        auto* b = new QPushButton(QString::fromUtf8(c.caption), page);
        // Prefix and command are joined: B_T and Del give B_TDel. The two pages pass different
        // prefixes, which keeps the names distinct.
        b->setObjectName(QString::fromLatin1(prefix) + QString::fromLatin1(c.name));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        strip->addWidget(b);
        // The connection keeps its own copy of run, as it must: c belongs to a temporary list that
        // is gone after the loop.
        QObject::connect(b, &QPushButton::clicked, page, c.run);
        auto* s = new QShortcut(QKeySequence(Qt::CTRL | c.key), page);
        // The keys work only while the focus is inside this page. Both pages bind the same three
        // keys, and this scope sends them to the commands of the page in use.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(s, &QShortcut::activated, page, c.run);
    }
    v->addLayout(strip);
}

} // namespace

// The base constructor has already built the tabs, the list and the statement page, and this body
// adds to them through the base's members. Pages are created before the fields placed on them, and
// the follow handler is connected last, when the labels and queries it uses exist.
TFBank::TFBank(QWidget* owner) : TFTreasuryList(owner, TTreasuryKind::Bank)
{
    setMinimumSize(800, 600);

    // The details page, second in order.
    Tb_Info = ui::Named(new QWidget, "Tb_Info");
    // The page was created without a parent; the tab widget takes it over here and owns it from
    // then on.
    PageControl->insertTab(1, Tb_Info, QStringLiteral("جزئيات"));
    D_Code = shown(Tb_Info, "D_Code");
    D_Name = shown(Tb_Info, "D_Name");
    D_Shobe = shown(Tb_Info, "D_Shobe");
    D_Jary = shown(Tb_Info, "D_Jary", true);
    D_NuCard = shown(Tb_Info, "D_NuCard", true);
    D_NuIBAN = shown(Tb_Info, "D_NuIBAN", true);
    D_BYMojody = shown(Tb_Info, "D_BYMojody", true);
    D_Note = shown(Tb_Info, "D_Note");
    D_Tel = shown(Tb_Info, "D_Tel", true);
    D_Fax = shown(Tb_Info, "D_Fax", true);
    D_Add = shown(Tb_Info, "D_Add");
    {
        auto* v = new QVBoxLayout(Tb_Info);
        v->addWidget(group(Tb_Info, QStringLiteral("مشخصات بانک:"),
                           {{"کد بانک:", D_Code}, {"نام بانک:", D_Name}, {"نام شعبه:", D_Shobe}, {"شماره حساب:", D_Jary},
                            {"شماره کارت:", D_NuCard}, {"شماره شبا:", D_NuIBAN}}));
        v->addWidget(group(Tb_Info, QStringLiteral("وضعيت حساب:"), {{"موجودي اوليه:", D_BYMojody}, {"شرح:", D_Note}}));
        v->addWidget(group(Tb_Info, QStringLiteral("آدرس و شماره  تلفن:  "),
                           {{"تلفن:", D_Tel}, {"فاکس:", D_Fax}, {"آدرس:", D_Add}}));
        v->addStretch();
    }

    // The statement's heading: the account number and branch beside the code and name.
    L_Jary = shown(Tb_Detail, "L_Jary", true);
    L_Shobe = shown(Tb_Detail, "L_Shobe");
    // Relies on the statement page having a box layout whose first item is a grid layout; the two
    // new pairs go into row 2 of that grid. A change to the base page's layout must keep this
    // shape or the headings are not placed.
    if (auto* root = qobject_cast<QBoxLayout*>(Tb_Detail->layout()))
        if (auto* head = qobject_cast<QGridLayout*>(root->itemAt(0)->layout())) {
            head->addWidget(new QLabel(QStringLiteral("شماره حساب :"), Tb_Detail), 2, 0);
            head->addWidget(L_Jary, 2, 1);
            head->addWidget(new QLabel(QStringLiteral("نام شعبه :"), Tb_Detail), 2, 2);
            head->addWidget(L_Shobe, 2, 3);
        }

    // The list page's print and import buttons.
    B_PrintBanks = ui::Named(new QToolButton(Tb_List), "B_PrintBanks");
    B_PrintBanks->setText(QStringLiteral("چاپ"));
    B_PrintBanks->setToolTip(QStringLiteral("چاپ لیست بانک ها"));
    B_Export->setToolTip(QStringLiteral("استخراج داده ها"));
    B_Import = ui::Named(new QPushButton(QStringLiteral("ورود اطلاعات از اکسل"), Tb_List), "B_Import");
    // Beside the search box, as the list's tools.
    if (auto* l = qobject_cast<QBoxLayout*>(Tb_List->layout())) {
        // B_Export comes from the base class, so it is taken out of its old place before being
        // added again between the two new buttons. The row sought is the nested layout that holds
        // E_Search; if there is none, the buttons go into the page's own layout.
        l->removeWidget(B_Export);
        QBoxLayout* row = l;
        for (int i = 0; i < l->count(); ++i)
            if (auto* h = qobject_cast<QBoxLayout*>(l->itemAt(i)->layout()); h && h->indexOf(E_Search) >= 0)
                row = h;
        for (QWidget* b : std::initializer_list<QWidget*>{B_PrintBanks, B_Export, B_Import})
            row->addWidget(b);
    }
    connect(B_PrintBanks, &QToolButton::clicked, this, &TFBank::PrintBanks);
    connect(B_Import, &QPushButton::clicked, this, &TFBank::ImportFromExcel);
    // Tested once, at construction, so the import screen has to be registered before this form is
    // created.
    B_Import->setEnabled(IsFormRegistered(kImportScreen));

    // The cheque menu.
    B_Cheque = AddButton(QStringLiteral("عمليات چک"));
    B_Cheque->setObjectName(QStringLiteral("B_Cheque"));
    auto* menu = new QMenu(B_Cheque);
    A_PrintCheqe = menu->addAction(QStringLiteral("معرفي شکل چاپي چک   F7"), this, &TFBank::PrintCheqeLayouts);
    A_DasteCheqe = menu->addAction(QStringLiteral("معرفي دسته چك   F8"), this, &TFBank::OpenChequeBooks);
    B_Cheque->setMenu(menu);
    // The key names in the menu captions are only text; F7 and F8 work through these separate
    // shortcuts. Disabling a menu item does not stop its shortcut, hence the isEnabled test in
    // both handlers.
    auto* f7 = new QShortcut(QKeySequence(Qt::Key_F7), this);
    f7->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f7, &QShortcut::activated, this, [this] {
        // F7 with no bank does nothing; the menu's item says so.
        if (A_PrintCheqe->isEnabled() && MSList.Active() && !MSList.IsEmpty())
            PrintCheqeLayouts();
    });
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    f8->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f8, &QShortcut::activated, this, [this] {
        if (A_DasteCheqe->isEnabled())
            OpenChequeBooks();
    });
    // Has to follow the creation of both actions, since it sets their enabled state.
    updateChequeItems();

    // The pages of the instruments and gateways.
    Tb_Terminal = ui::Named(new QWidget, "Tb_Terminal");
    Tb_EPayment = ui::Named(new QWidget, "Tb_EPayment");
    PageControl->addTab(Tb_Terminal, QStringLiteral("ابزارهای پرداخت در سامانه مودیان"));
    PageControl->addTab(Tb_EPayment, QStringLiteral("درگاه های پرداخت "));
    MsTerminal.SetConnection(&FDM1->MSConnection1);
    // A TKind of 1 is shown as WEB and any other value as POS. Neither this query nor the gateway
    // one selects a password, so a record copied from a row has none unless the dialog adds it.
    MsTerminal.SetSQL(QStringLiteral("SELECT RowID, B_Code, TID, TKind, CASE TKind WHEN 1 THEN 'WEB' ELSE 'POS' END AS TKindName, "
                                     "TIinn, TAcceptorNu, TUserName FROM dbo.Bank_Terminal WHERE B_Code = :B ORDER BY RowID"));
    MsEPayment.SetConnection(&FDM1->MSConnection1);
    MsEPayment.SetSQL(QStringLiteral("SELECT RowID, B_Code, PayLinkID, PayLinkName, PayLinkKind, UserName, PayLinkDesc, Active "
                                     "FROM dbo.Bank_EPayment WHERE B_Code = :B ORDER BY RowID"));
    {
        auto* v = new QVBoxLayout(Tb_Terminal);
        auto* head = new QHBoxLayout;
        L_TCode = shown(Tb_Terminal, "L_TCode");
        L_TName = shown(Tb_Terminal, "L_TName");
        head->addWidget(new QLabel(QStringLiteral("کد بانک :"), Tb_Terminal));
        head->addWidget(L_TCode);
        head->addWidget(new QLabel(QStringLiteral("نام بانک :"), Tb_Terminal));
        head->addWidget(L_TName, 1);
        v->addLayout(head);
        commandStrip(Tb_Terminal, v, "B_T", [this] { DeleteTerminal(); }, [this] { EditTerminal(); }, [this] { NewTerminal(); });
        G_Terminal = grid::NewBoundGrid(Tb_Terminal, "G_Terminal", &MsTerminal,
                                        {{QStringLiteral("TID"), QStringLiteral("شماره پایانه"), 140, true, true},
                                         {QStringLiteral("TKindName"), QStringLiteral("نوع"), 60, true, true},
                                         {QStringLiteral("TIinn"), QStringLiteral("شماره سوئیچ"), 140, true, true},
                                         {QStringLiteral("TAcceptorNu"), QStringLiteral("شماره پذیرنده"), 140, true, true},
                                         {QStringLiteral("TUserName"), QStringLiteral("نام کاربری"), 140, true, true}});
        v->addWidget(G_Terminal, 1);
    }
    {
        auto* v = new QVBoxLayout(Tb_EPayment);
        commandStrip(Tb_EPayment, v, "B_E", [this] { DeleteEPayment(); }, [this] { EditEPayment(); }, [this] { NewEPayment(); });
        G_EPayment = grid::NewBoundGrid(Tb_EPayment, "G_EPayment", &MsEPayment,
                                        {{QStringLiteral("RowID"), QStringLiteral("شماره "), 60, true, true},
                                         {QStringLiteral("PayLinkID"), QStringLiteral("کد درگاه"), 120, true, true},
                                         {QStringLiteral("PayLinkName"), QStringLiteral("نام درگاه"), 160, true, true},
                                         {QStringLiteral("PayLinkKind"), QStringLiteral("نوع درگاه"), 80, true, true},
                                         {QStringLiteral("UserName"), QStringLiteral("نام کاربری"), 120, true, true},
                                         {QStringLiteral("PayLinkDesc"), QStringLiteral("شرح"), 200, true, true},
                                         {QStringLiteral("Active"), QStringLiteral("فعال"), 50, true, true}});
        v->addWidget(G_EPayment, 1);
    }

    // Lets eventFilter see the grid's key presses before the grid handles them.
    Grid->installEventFilter(this);
    WatchTables({QStringLiteral("Bank_Terminal"), QStringLiteral("Bank_EPayment")});
    // Refills only the page in view. Moving down the bank list on the first tab therefore runs no
    // query for instruments or gateways; turning to one of those pages calls this again and brings
    // it up to date.
    const auto follow = [this] {
        QWidget* page = PageControl->currentWidget();
        if (page == Tb_Info)
            showInfo();
        else if (page == Tb_Terminal || page == Tb_EPayment)
            openRows();
    };
    connect(&MSList, &db::DataSet::CurrentChanged, this, follow);
    connect(&MSList, &db::DataSet::Reset, this, follow);
    connect(PageControl, &QTabWidget::currentChanged, this, follow);
}

// True on the list and details pages, where the bank itself is the subject. The instrument and
// gateway pages give false: they have commands of their own for their rows.
bool TFBank::EditsTheItem() const
{
    QWidget* page = PageControl->currentWidget();
    return page == Tb_List || page == Tb_Info;
}

// Both items need a year that takes changes; the cheque books also need the right to view them.
void TFBank::updateChequeItems()
{
    const bool year = YearTakesChanges();
    A_PrintCheqe->setEnabled(year);
    A_DasteCheqe->setEnabled(year && UserAccess.F_DasteCheqe.Has(TI_View));
}

void TFBank::ShowDetails()
{
    TFTreasuryList::ShowDetails();
}

// With no current bank all the fields are emptied, so the page does not keep the values of the
// bank shown before. The opening balance is formatted as grouped currency, the others are trimmed
// text.
void TFBank::showInfo()
{
    const bool any = MSList.Active() && !MSList.IsEmpty();
    const auto text = [&](const char* f) { return any ? MSList.FieldByName(QString::fromLatin1(f)).AsString().trimmed() : QString(); };
    D_Code->setText(text("B_Code"));
    D_Name->setText(text("B_Name"));
    D_Shobe->setText(text("B_Shobe"));
    D_Jary->setText(text("B_Jary"));
    D_NuCard->setText(text("B_NUCard"));
    D_NuIBAN->setText(text("B_NUIBAN"));
    D_BYMojody->setText(any ? CurrToGroupedStr(MSList.FieldByName(u"B_BYMojody").AsCurrency()) : QString());
    D_Note->setText(text("B_Note"));
    D_Tel->setText(text("B_Tel"));
    D_Fax->setText(text("B_Fax"));
    D_Add->setText(text("B_Add"));
}

// An empty result means that there is no current bank; the commands of the instrument and gateway
// pages then return without doing anything.
QString TFBank::bankCode() const
{
    return MSList.Active() && !MSList.IsEmpty() ? MSList.FieldByName(u"B_Code").AsString().trimmed() : QString();
}

QString TFBank::bankName() const
{
    return MSList.Active() && !MSList.IsEmpty() ? MSList.FieldByName(u"B_Name").AsString().trimmed() : QString();
}

// Both queries are closed and opened again so that the new bank code takes effect, whichever of
// the two pages is shown. Reopening loses the row the user was on, which is why the commands below
// call Locate afterwards.
void TFBank::openRows()
{
    L_TCode->setText(bankCode());
    L_TName->setText(bankName());
    TryDatabase(objectName(), QString(), [&] {
        for (db::Query* q : {&MsTerminal, &MsEPayment}) {
            q->Close();
            q->ParamByName(u"B").SetAsString(bankCode());
            q->Open();
        }
    });
}

// The gateway is written only if the dialog is confirmed. It works on the same record that is then
// sent to the procedure, so what it leaves in r is what gets stored.
void TFBank::NewEPayment()
{
    if (bankCode().isEmpty())
        return;
    if (!UserAccess.F_Bank.Has(TI_Edit)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    TRecord r;
    // A new gateway is offered as active.
    r.Set(QStringLiteral("Active"), true);
    if (!AskEPayment(this, bankName(), r))
        return;
    // Set after the dialog, so the bank stored is the current one of the list whatever the record
    // held before.
    r.Set(QStringLiteral("B_Code"), bankCode());
    const TOpResult res = RunOperation(kNewEPayment, r, objectName());
    // The rows are read again even after a refusal. Only a success goes on to Locate, because only
    // then is res.code a RowID.
    openRows();
    if (res.Ok()) {
        MsEPayment.Locate(u"RowID", res.code);
        ShowMsg(QStringLiteral("درگاه پرداخت الکترونیکی بدرستی ایجاد شد ."));
    }
}

void TFBank::EditEPayment()
{
    if (bankCode().isEmpty() || !MsEPayment.Active() || MsEPayment.IsEmpty())
        return;
    if (!UserAccess.F_Bank.Has(TI_Edit)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    // Kept before anything else happens, because openRows() moves the cursor and the row could not
    // be told from it afterwards.
    const int row = MsEPayment.FieldByName(u"RowID").AsInteger();
    TRecord r = TRecord::FromRow(MsEPayment);
    if (!AskEPayment(this, bankName(), r))
        return;
    // The two keys are written over the copy made from the row, after the dialog has finished with
    // it, so the edit lands on the row that was current when the command began.
    r.Set(QStringLiteral("B_Code"), bankCode());
    r.Set(QStringLiteral("RowID"), row);
    const TOpResult res = RunOperation(kEditEPayment, r, objectName());
    openRows();
    // Done whether or not the edit was accepted: the row exists either way, and the user returns
    // to it.
    MsEPayment.Locate(u"RowID", row);
    if (res.Ok())
        ShowMsg(QStringLiteral("اصلاح بدرستی انجام شد "));
}

// The tests run from a missing row, to the right, to the question, so a user without the right is
// refused before being asked to confirm.
void TFBank::DeleteEPayment()
{
    if (bankCode().isEmpty() || !MsEPayment.Active() || MsEPayment.IsEmpty())
        return;
    if (!UserAccess.F_Bank.Has(TI_Edit)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!AskYesNo(kSureDelete))
        return;
    TRecord r;
    r.Set(QStringLiteral("B_Code"), bankCode());
    r.Set(QStringLiteral("RowID"), MsEPayment.FieldByName(u"RowID").AsInteger());
    const TOpResult res = RunOperation(kDelEPayment, r, objectName());
    openRows();
    if (res.Ok())
        ShowMsg(QStringLiteral("عملیات حذف بدرستی انجام شد "));
}

// Follows NewEPayment, but the dialog starts from an empty record with no preset value.
void TFBank::NewTerminal()
{
    if (bankCode().isEmpty())
        return;
    if (!UserAccess.F_Bank.Has(TI_Edit)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    TRecord r;
    if (!AskBankTerminal(this, bankName(), r))
        return;
    r.Set(QStringLiteral("B_Code"), bankCode());
    const TOpResult res = RunOperation(kNewTerminal, r, objectName());
    openRows();
    if (res.Ok()) {
        // The result code of kNewTerminal is the new row's RowID, and the row can be found only
        // after openRows() has read it.
        MsTerminal.Locate(u"RowID", res.code);
        ShowMsg(kTerminalDone);
    }
}

void TFBank::EditTerminal()
{
    if (bankCode().isEmpty() || !MsTerminal.Active() || MsTerminal.IsEmpty())
        return;
    if (!UserAccess.F_Bank.Has(TI_Edit)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    // Read before openRows() can move the cursor; it serves both to address the row in the
    // procedure and to return to it.
    const int row = MsTerminal.FieldByName(u"RowID").AsInteger();
    TRecord r = TRecord::FromRow(MsTerminal);
    if (!AskBankTerminal(this, bankName(), r))
        return;
    r.Set(QStringLiteral("RowID"), row);
    const TOpResult res = RunOperation(kEditTerminal, r, objectName());
    openRows();
    MsTerminal.Locate(u"RowID", row);
    if (res.Ok())
        ShowMsg(kTerminalDone);
}

void TFBank::DeleteTerminal()
{
    // Nothing without an instrument row.
    if (bankCode().isEmpty() || !MsTerminal.Active() || MsTerminal.IsEmpty())
        return;
    if (!UserAccess.F_Bank.Has(TI_Edit)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!AskYesNo(kSureDelete))
        return;
    TRecord r;
    r.Set(QStringLiteral("B_Code"), bankCode());
    // Has to be read before openRows() closes the query. It is the key kDelTerminal works by,
    // together with the bank code.
    r.Set(QStringLiteral("TID"), MsTerminal.FieldByName(u"TID").AsString().trimmed());
    const TOpResult res = RunOperation(kDelTerminal, r, objectName());
    openRows();
    if (res.Ok())
        ShowMsg(kTerminalDone);
}

// Fills the two headings that the constructor added to the statement page, and empties them when
// there is no bank.
void TFBank::StatementShown()
{
    const bool any = MSList.Active() && !MSList.IsEmpty();
    L_Jary->setText(any ? MSList.FieldByName(u"B_Jary").AsString().trimmed() : QString());
    L_Shobe->setText(any ? MSList.FieldByName(u"B_Shobe").AsString().trimmed() : QString());
}

// Composed from the labels and not from MSList, so StatementShown must have filled them first.
// Name X, branch Y and account 12 give "X Y (ج 12 )".
QString TFBank::StatementTitle() const
{
    return L_Name->text() + u' ' + L_Shobe->text() + QStringLiteral(" (ج ") + L_Jary->text() + QStringLiteral(" )");
}

// Enter on the bank grid, from the main keys or the keypad, opens the details page. Returning true
// consumes the key, so neither the grid nor the base class acts on it too. With an empty list, and
// for other events, the base class decides.
bool TFBank::eventFilter(QObject* o, QEvent* e)
{
    if (o == Grid && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && MSList.Active() && !MSList.IsEmpty()) {
            PageControl->setCurrentWidget(Tb_Info);
            return true;
        }
    }
    return TFTreasuryList::eventFilter(o, e);
}

// From the details or the statement it goes back to the list, with the focus in the search box;
// from the other pages it closes the screen.
void TFBank::Back()
{
    QWidget* page = PageControl->currentWidget();
    if (page == Tb_Info || page == Tb_Detail) {
        ShowListPage();
        E_Search->setFocus();
        return;
    }
    CloseScreen();
}

void TFBank::NewRecord()
{
    // The success asks whether the bank is also one of the store's cash boxes; the grant to
    // the visibility lists follows.
    const QString code = CreateTreasuryItem(this, TTreasuryKind::Bank, false, [this](const QString& made) {
        if (!AskYesNo(QStringLiteral("بانک جديد به درستي ايجاد شد\r\nآيا مي خواهيد بانک ايجاد شده به عنوان يکي از کارتخوانهاي "
                                     "فروشگاه تعريف گردد؟")))
            return;
        TRecord rec;
        // The function receives only the new bank's code, while a cash box needs the bank's ledger
        // account and name, so both are looked up here. The account becomes Cs_AccCode and the
        // name Cs_Alias.
        TryDatabase(objectName(), kMsgInsertFailed, [&] {
            const auto rows = FDM1->MSConnection1.Execute(
                QStringLiteral("SELECT B_Acc_Code, B_Name FROM dbo.Bank WHERE B_Code = $1"), {made}).rows;
            if (!rows.isEmpty()) {
                rec.Set(QStringLiteral("Cs_AccCode"), rows.first().at(0).toString());
                rec.Set(QStringLiteral("Cs_Alias"), rows.first().at(1).toString());
            }
        });
        // Cs_AccCode is missing after a failed query as well as when no row matched; in both cases
        // no cash box is attempted.
        if (!rec.Has(u"Cs_AccCode"))
            return;
        rec.Set(QStringLiteral("Cs_IsActive"), true);
        RunOperation(kNewBankCashBox, rec, objectName());
    });
    // The list is read again first, since the new bank cannot be located before it is among the
    // rows. An empty code means there is no new bank to go to.
    RefreshList();
    if (!code.isEmpty())
        MSList.Locate(QStringLiteral("B_Code"), code);
}

void TFBank::PrintCheqeLayouts()
{
    // The F7 handler has already ruled this case out; the menu item comes here directly and gets
    // the message.
    if (!MSList.Active() || MSList.IsEmpty()) {
        ShowMsg(kNoBank);
        return;
    }
    // The list is shown inside a dialog of its own and freed after it.
    std::unique_ptr<QWidget> list(CreateRegisteredForm(QStringLiteral("TF_PrintCheqeList"), this,
                                                       TPrintCheqeListOpen{MSList.FieldByName(u"B_Code").AsString().trimmed()}));
    // Skipped when the screen could not be created.
    if (list)
        ui::ExecScreenModal(list.get(), this);
}

// The right is tested here as well as in updateChequeItems(), so the command does not depend on
// the state of the menu item. A missing right and an empty list are answered with a message, a
// missing opener with silence.
void TFBank::OpenChequeBooks()
{
    if (!UserAccess.F_DasteCheqe.Has(TI_View)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!MSList.Active() || MSList.IsEmpty()) {
        ShowMsg(kNoBank);
        return;
    }
    TScreenOpener* opener = ScreenOpener();
    if (!opener)
        return;
    const QString code = MSList.FieldByName(u"B_Code").AsString().trimmed();
    const QString name = MSList.FieldByName(u"B_Name").AsString().trimmed();
    // The screen is described by text, not constructed here: its class, the fields BankCode and
    // BankName, and the method FormInit. Renaming one of them there needs the same change here,
    // and the compiler will not point it out. The fields are listed ahead of FormInit so that they
    // are set by the time it is called.
    TActionDef def;
    def.name = QStringLiteral("BankChequeBooks");
    def.formClass = kChequeBooksScreen;
    def.placement = TPlacement::None;
    def.steps = {{.kind = TScreenStep::Field, .target = QStringLiteral("BankCode"), .value = code},
                 {.kind = TScreenStep::Field, .target = QStringLiteral("BankName"), .value = name},
                 {.kind = TScreenStep::CentreOnMainWindow},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("FormInit")}};
    opener->Run(def);
}

void TFBank::PrintBanks()
{
    if (!UserAccess.F_Kala.Has(TypeKalaForm::K_Print)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!MSList.Active() || MSList.IsEmpty()) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    // An empty name or a report that does not load ends the command, with no message from here.
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Bank"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // Set after the load and before the showing, as the variable is meant for the report that
    // frxReport1 now holds.
    FDM1->frxReport1.SetVariable(QStringLiteral("ViBank"), Session().VisBank);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFBank::ImportFromExcel()
{
    // Covers calls that do not come through the button. A screen that is not registered is passed
    // over in silence, whereas a missing right is answered with a refusal.
    if (!B_Import->isEnabled())
        return;
    if (!UserAccess.Bank_ImportFromExcel) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    std::unique_ptr<QDialog> d(qobject_cast<QDialog*>(CreateRegisteredForm(kImportScreen, this)));
    if (!d)
        return;
    // The bank page is requested in two ways: by a property on the dialog, and by turning its tab
    // control to the page found by object name. If the tab control or the page is not found, the
    // dialog still opens, on whatever page it shows by itself.
    d->setProperty("ImportPage", QStringLiteral("Tb_Bank"));
    if (auto* pages = d->findChild<QTabWidget*>(QStringLiteral("PageControl")))
        if (auto* page = d->findChild<QWidget*>(QStringLiteral("Tb_Bank")))
            pages->setCurrentWidget(page);
    // Only an accepted import reads the list again; leaving the dialog otherwise keeps the list
    // and its current row as they were.
    if (ui::ExecModal(*d) == QDialog::Accepted) {
        RefreshList();
        ShowMsg(QStringLiteral("عملیات فراخوانی به اتمام رسید"));
    }
}

void RegisterBankScreen() { RegisterScreen<TFBank>(QStringLiteral("TFBank")); }
