/*
 * Shows the parties the user may see and runs the commands on the current one. The constructor
 * builds the list, buttons, keys and details page, sets the rights, then loads the query; nearly
 * all commands start from the row under the cursor of MsGuys. Those that store or remove a party
 * read its code first, call the shared party operations, then go through RefreshPartyLists, which
 * opens the query again, puts the cursor back by code and refills the details page if it is open.
 * The detail labels are plain copies, so they change only when ShowDetails runs.
 */
#include "parties/UGuys.h"
#include "core/URecord.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "parties/UParties.h"
#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/USharedOperations.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "core/UYearRule.h"
#include "parties/UGuyTafzil.h"
#include "platform/db/Connection.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/GridCells.h"
#include "platform/widgets/Modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

namespace {

const QString kWho = QStringLiteral("FGuys");
const QString kAskPhoneBook = QStringLiteral("آيا مي خواهيد اطلاعات شخص فوق به دفتر تلفن اضافه شود");
const QString kAskProducer = QStringLiteral("آيا مي خواهيد شخص مورد نظر به عنوان توليد کننده نيز به سيستم معرفي شود");
// One key serves both the registration test that enables B_Import and the creation of the dialog,
// so the two must stay the same string.
const QString kImportClass = QStringLiteral("TFImportExcel");
const QString kMsgImportMissing = QStringLiteral("پنجره فراخواني از فايل اکسل هنوز در دسترس نيست");

// The name given here must start with D_, because the constructor aligns the value labels by that
// prefix and passes over the captions.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Turns blank text into a null value: "  " gives null and " 12 " gives "12". A field emptied in
// the editor thus clears its column instead of storing an empty string.
QVariant orNull(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

// For code "42" three zeros are added, giving "62600042"; an empty code gives "62600000". A code
// longer than five characters gets no zeros and loses its tail: "1234567" becomes "62612345", so
// long codes with the same first five characters get the same proposal.
QString ProducerCodeProposal(const QString& partyCode)
{
    const QString code = partyCode.trimmed();
    return (QStringLiteral("626") + QString(std::max<qsizetype>(0, 5 - code.size()), u'0') + code).left(8);
}

TFGuys::TFGuys(QWidget* owner) : TListForm(owner, CmdNew | CmdEdit | CmdDelete | CmdPrint | CmdExport)
{
    setObjectName(QStringLiteral("FGuys"));
    setWindowTitle(QStringLiteral("معرفي اشخاص و شرکتها"));
    MsGuys.SetConnection(&company());
    // The left joins keep parties that have no region or group. The kind is worked out in the
    // query: 1 is a seller, 2 a colleague, and anything else, null included, falls to buyer.
    // ViGuys has no value yet; RefreshPartyLists binds it before each open.
    MsGuys.SetSQL(QStringLiteral(
        "SELECT g.Guy_Code, g.G_Kind, g.G_Name, g.G_Credit, g.Addr, g.Tel, g.Tax_Code, g.Office_name, g.Office_Adr, "
        "g.Office_Tel1, g.Office_Tel2, g.Fax, g.Mail, g.Web, g.Postal_Code, g.National_Code, g.mobile, g.Note, "
        "g.Print_Title, g.BYPrice, g.BYKind, g.User_id, g.Tarikh, g.G_Active, g.G_Group, g.G_Region, g.G_RFIDCode, "
        "g.LoyaltyScore, g.G_SMSNumber, g.RecommenderID, g.GurantName, g.GurantTel, g.GurantMobile, g.GurantAddr, "
        "g.GurantDesc, g.Tax_GKind, g.Tax_Skind, g.Tax_PreTelCode, g.Tax_OstanCode, g.Tax_CityCode, g.PersonelCode, "
        "g.G_Ref, g.GRef_BrCode, g.BuyerKind, r.GR_Name, gg.GG_Name, "
        "CASE g.G_Kind WHEN 1 THEN 'فروشنده' WHEN 2 THEN 'همکــار' ELSE 'خـریدار' END AS Guy_Kind "
        "FROM dbo.Guys g LEFT JOIN dbo.Guy_Region r ON r.GR_Id = g.G_Region "
        "LEFT JOIN dbo.Guy_Group gg ON gg.GG_Id = g.G_Group "
        "WHERE dbo.IsVisible((SELECT dbo.UserGuyList(:ViGuys)), g.Guy_Code) ORDER BY g.Guy_Code"));
    Grid->SetColumns({{QStringLiteral("Guy_Code"), QStringLiteral("کد"), 60},
                      {QStringLiteral("G_Name"), QStringLiteral("نام شخص"), 200},
                      {QStringLiteral("G_Credit"), QStringLiteral("ميزان اعتبار"), 100},
                      {QStringLiteral("Addr"), QStringLiteral("آدرس"), 220},
                      {QStringLiteral("GR_Name"), QStringLiteral("نام ناحيه"), 100},
                      {QStringLiteral("G_Active"), QStringLiteral("فعال"), 40},
                      {QStringLiteral("Guy_Kind"), QStringLiteral("ماهيت"), 70},
                      {QStringLiteral("Office_name"), QStringLiteral("نام شرکت"), 140, false},
                      {QStringLiteral("BYPrice"), QStringLiteral("مانده حساب اوليه"), 100, false},
                      {QStringLiteral("Tel"), QStringLiteral("تلفن"), 90, false},
                      {QStringLiteral("mobile"), QStringLiteral("شماره همراه"), 90, false},
                      {QStringLiteral("Fax"), QStringLiteral("فاکس"), 90, false},
                      {QStringLiteral("GG_Name"), QStringLiteral("گروه مشتری"), 100, false},
                      {QStringLiteral("Tax_Code"), QStringLiteral("کد اقتصادی"), 100, false},
                      {QStringLiteral("Postal_Code"), QStringLiteral("کد پستی"), 90, false},
                      {QStringLiteral("Mail"), QStringLiteral("پست الکترونيک"), 120, false},
                      {QStringLiteral("Web"), QStringLiteral("وب سايت"), 120, false}});
    Grid->setObjectName(QStringLiteral("cxGrid1"));
    // The window's name and the grid's name together identify the layout, which FormShow restores.
    // Changing either one changes the key of the stored layout.
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    Grid->SetFilterRowVisible(true);
    Grid->SetExportName([] { return QStringLiteral("ليست اشخاص و شرکت ها"); });
    SetListDataSet(&MsGuys, QStringLiteral("Guy_Code"));
    L_Search->setText(QStringLiteral("جستجوي نام :"));
    E_SearchCode = ui::Named(new QLineEdit(Tb_List), "E_SearchCode");
    E_SearchCode->setLayoutDirection(Qt::LeftToRight);
    E_SearchCode->setMaximumWidth(120);
    // The code box joins the search row the base window has already built, found as the first item
    // of the layout around E_Search. If that item is not a horizontal layout the cast gives null
    // and the box is not placed in the row.
    if (auto* row = qobject_cast<QHBoxLayout*>(E_Search->parentWidget()->layout()->itemAt(0)->layout())) {
        row->addWidget(new QLabel(QStringLiteral("جستجوي کد :"), Tb_List));
        row->addWidget(E_SearchCode);
    }
    E_SearchCode->installEventFilter(this);
    // textEdited is sent for the user's typing only, not for clear() or setText(). Code that
    // empties a search box must therefore reset the filter itself, as eventFilter does.
    connect(E_Search, &QLineEdit::textEdited, this, &TFGuys::FilterByName);
    connect(E_SearchCode, &QLineEdit::textEdited, this, &TFGuys::FilterByCode);

    B_New->setText(QStringLiteral("F2   جــديد "));
    B_Edit->setText(QStringLiteral(" اصلاح     F4"));
    B_Delete->setText(QStringLiteral("حذف    F3"));
    B_Print->setText(QStringLiteral("چاپ لیست اشخاص"));
    B_Back->setText(QStringLiteral("بازگشت    Esc"));
    B_Continuous = ui::Named(AddButton(QStringLiteral("ايجاد شخص / شرکت بصورت متوالي   Ctrl+F2")), "B_Continuous");
    B_Tafzil = ui::Named(AddButton(QStringLiteral("ايجاد تفضيل براي ساير حسابها")), "B_Tafzil");
    B_Import = ui::Named(AddButton(QStringLiteral("فراخواني ليست اشخاص از فايل اکسل")), "B_Import");
    B_PrintAddr = ui::Named(AddButton(QStringLiteral("چاپ آدرس ")), "B_PrintAddr");
    B_Export = ui::Named(AddButton(QStringLiteral("استخراج داده ها")), "B_Export");
    ExportMenu = NewExportMenu(B_Export, [this](grid::ExportFormat f) { grid::ExportGridWithDialog(*Grid, f, this); });
    B_Export->setMenu(ExportMenu);
    connect(B_Continuous, &QPushButton::clicked, this, &TFGuys::NewContinuous);
    connect(B_Tafzil, &QPushButton::clicked, this, &TFGuys::OpenFurtherAccounts);
    connect(B_Import, &QPushButton::clicked, this, &TFGuys::ImportFromExcel);
    connect(B_PrintAddr, &QPushButton::clicked, this, &TFGuys::PrintAddress);

    // The grid's menu: the phone-book copy before its own commands.
    A_PhoneBook = new QAction(QStringLiteral("ارسال اطلاعات شخص به دفترچه تلفن"), this);
    // The action belongs to the window and not to a menu, so it outlives the menus that are made
    // and deleted with each right click.
    connect(A_PhoneBook, &QAction::triggered, this, &TFGuys::SendToPhoneBook);
    QAbstractItemView* v = Grid->View();
    // Earlier receivers of this signal are dropped first, otherwise a second menu would open along
    // with the one below.
    QObject::disconnect(v, &QWidget::customContextMenuRequested, nullptr, nullptr);
    connect(v, &QWidget::customContextMenuRequested, this, [this, v](const QPoint& pos) {
        auto* menu = new QMenu(v);
        // popup() returns at once, so the menu has to live on the heap after the handler ends;
        // this attribute deletes it when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(A_PhoneBook);
        menu->addSeparator();
        grid::AddGridCommands(*menu, *Grid);
        // The position comes in viewport coordinates, so it is mapped through the viewport;
        // mapping through the view would shift the menu by the header's size.
        menu->popup(v->viewport()->mapToGlobal(pos));
    });

    // The window's own keys besides the list's.
    auto key = [this](QKeySequence seq, std::function<void()> run) {
        auto* s = new QShortcut(seq, this);
        // The key works while the focus is in this window or one of its children, so it does not
        // act on this list from another window.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, std::move(run));
    };
    // A shortcut does not pass through its button, so the handlers test the button's state
    // themselves; without the test a command switched off by rights or by the year would still run
    // from the keyboard.
    key(QKeySequence(Qt::CTRL | Qt::Key_F2), [this] {
        if (B_Continuous->isEnabled())
            NewContinuous();
    });
    key(QKeySequence(Qt::Key_Insert), [this] {
        if (B_New->isEnabled())
            RunCommand(CmdNew);
    });
    key(QKeySequence(Qt::Key_Delete), [this] {
        if (B_Delete->isEnabled())
            RunCommand(CmdDelete);
    });
    // New keys belong above the loop that follows: it sees only the shortcuts that exist by then,
    // and one made later would escape the branch-mode filter.
    key(QKeySequence(Qt::Key_F6), [this] { FindPartyByCard(); });
    // In branch mode the window takes no key but Esc: every key of the window passes here.
    for (QShortcut* s : findChildren<QShortcut*>())
        s->installEventFilter(this);
    Grid->installEventFilter(this);
    PageControl->tabBar()->installEventFilter(this);

    // The details page.
    {
        auto* f = new QGridLayout(DetailArea());
        ui::CaptionFlow add(f, DetailArea(), 2);
        D_Code = add(QStringLiteral("کد :"), valueLabel(DetailArea(), "D_Code"));
        D_TaxCode = add(QStringLiteral("کد اقتصادي :"), valueLabel(DetailArea(), "D_TaxCode"));
        D_Name = add(QStringLiteral("نام :"), valueLabel(DetailArea(), "D_Name"));
        D_Group = add(QStringLiteral("گروه مشتري :"), valueLabel(DetailArea(), "D_Group"));
        D_Region = add(QStringLiteral("ناحيه :"), valueLabel(DetailArea(), "D_Region"));
        D_Addr = add(QStringLiteral("آدرس :"), valueLabel(DetailArea(), "D_Addr"));
        D_Tel = add(QStringLiteral("تلفن :"), valueLabel(DetailArea(), "D_Tel"));
        D_Mobile = add(QStringLiteral("موبايل :"), valueLabel(DetailArea(), "D_Mobile"));
        D_Fax = add(QStringLiteral("فاکس :"), valueLabel(DetailArea(), "D_Fax"));
        D_NationalCode = add(QStringLiteral("کد ملي :"), valueLabel(DetailArea(), "D_NationalCode"));
        D_PostalCode = add(QStringLiteral("کد پستي :"), valueLabel(DetailArea(), "D_PostalCode"));
        D_Credit = add(QStringLiteral("اعتبار :"), valueLabel(DetailArea(), "D_Credit"));
        D_ByPrice = add(QStringLiteral("مانده حساب اوليه شخص :"), valueLabel(DetailArea(), "D_ByPrice"));
        D_ByKind = add(QStringLiteral("نوع مانده :"), valueLabel(DetailArea(), "D_ByKind"));
        D_GurantName = add(QStringLiteral("نام ضامن :"), valueLabel(DetailArea(), "D_GurantName"));
        D_GurantTel = add(QStringLiteral("تلفن ضامن :"), valueLabel(DetailArea(), "D_GurantTel"));
        D_GurantMobile = add(QStringLiteral("موبايل ضامن :"), valueLabel(DetailArea(), "D_GurantMobile"));
        D_GurantAddr = add(QStringLiteral("آدرس ضامن :"), valueLabel(DetailArea(), "D_GurantAddr"));
        D_GurantDesc = add(QStringLiteral("شرح :"), valueLabel(DetailArea(), "D_GurantDesc"));
        D_Mail = add(QStringLiteral("پست الکترونيک :"), valueLabel(DetailArea(), "D_Mail"));
        D_Web = add(QStringLiteral("وب سايت :"), valueLabel(DetailArea(), "D_Web"));
        D_Note = add(QStringLiteral("توضيحات :"), valueLabel(DetailArea(), "D_Note"));
        // Two caption and value pairs to a row make four columns; 1 and 3 hold the values and
        // share the spare width.
        f->setColumnStretch(1, 1);
        f->setColumnStretch(3, 1);
        // The empty row under the last one takes the spare height, which keeps the fields together
        // at the top.
        f->setRowStretch(add.Row() + 1, 1);
        D_Mail->setTextFormat(Qt::RichText);
        D_Mail->setOpenExternalLinks(true);
        // Every value beside its caption, digits and Latin text too.
        for (QLabel* l : DetailArea()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->objectName().startsWith(u"D_"))
                l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }

    // Read once and copied into the tests below, so a change of the year's state does not reach a
    // window that is already built. The user's rights are looked up each time a test runs.
    // Printing and exporting do not depend on the year.
    const bool year = YearTakesChanges();
    SetRight(CmdNew, [year] { return year && UserAccess.F_Guys.Has(TI_Create); });
    SetRight(CmdEdit, [year] { return year && UserAccess.F_Guys.Has(TI_Edit); });
    SetRight(CmdDelete, [year] { return year && UserAccess.F_Guys.Has(TI_Delete); });
    SetRight(CmdPrint, [] { return UserAccess.F_Guys.Has(TI_View); });
    SetRight(CmdExport, [] { return HasGroupWorkFlag(GW_CanExporteport); });
    // This copies the state of B_New as it is now, so it has to come after the right for CmdNew is
    // set.
    B_Continuous->setEnabled(B_New->isEnabled());
    B_Tafzil->setEnabled(year);
    B_Import->setEnabled(year && IsFormRegistered(kImportClass));
    B_Export->setEnabled(HasGroupWorkFlag(GW_CanExporteport));
    RefreshPartyLists();
}

// Both halves are needed: a failed open can leave the query closed, and an open list can be empty.
// Callers ask this before they read fields of the current row.
bool TFGuys::hasRow() const { return MsGuys.Active() && !MsGuys.IsEmpty(); }

void TFGuys::FormShow()
{
    TListForm::FormShow();
    E_SearchCode->clear();
    Grid->RestoreLayout();
}

// Without a code the cursor is meant to stay on the party it was on; with one, as after a creation
// or a change, it goes to that party.
void TFGuys::RefreshPartyLists(const QString& code)
{
    // The key must be taken before Close, while the query still has a current row.
    const QString key = code.isEmpty() ? CurrentKey() : code;
    TryDatabase(kWho, kMsgPartyDbError, [&] {
        MsGuys.Close();
        BindParams(MsGuys, {{"ViGuys", Session().VisGuys}});
        MsGuys.Open();
    });
    RefreshPartyLookup();
    // The open above may have failed, hence the test. The result of Locate is not looked at: a key
    // that is gone, as after a deletion, raises no message.
    if (!key.isEmpty() && MsGuys.Active())
        MsGuys.Locate(u"Guy_Code", key);
    if (OnDetailPage())
        ShowDetails();
}

void TFGuys::FilterByName(const QString& text) { ApplyPatternFilter(text, &MsGuys, QStringLiteral("G_Name")); }
void TFGuys::FilterByCode(const QString& text) { ApplyPatternFilter(text, &MsGuys, QStringLiteral("Guy_Code")); }

// With no current row the texts become empty, so that no value of an earlier party stays on the
// page.
void TFGuys::ShowDetails()
{
    const bool any = hasRow();
    auto f = [&](const char16_t* name) { return any ? MsGuys.FieldByName(name).AsString().trimmed() : QString(); };
    auto money = [&](const char16_t* name) {
        return any ? CurrToGroupedStr(MsGuys.FieldByName(name).AsCurrency()) : QString();
    };
    D_Code->setText(f(u"Guy_Code"));
    D_TaxCode->setText(f(u"Tax_Code"));
    D_Name->setText(f(u"G_Name"));
    D_Group->setText(f(u"GG_Name"));
    D_Region->setText(f(u"GR_Name"));
    D_Addr->setText(f(u"Addr"));
    D_Tel->setText(f(u"Tel"));
    D_Mobile->setText(f(u"mobile"));
    D_Fax->setText(f(u"Fax"));
    D_NationalCode->setText(f(u"National_Code"));
    D_PostalCode->setText(f(u"Postal_Code"));
    D_Credit->setText(money(u"G_Credit"));
    D_ByPrice->setText(money(u"BYPrice"));
    // Debtor or creditor means something only for a balance other than zero. A BYPrice of 0 shows
    // "---" whatever BYKind holds; a BYPrice of 500 shows creditor when BYKind is true and debtor
    // when it is false.
    const bool balance = any && MsGuys.FieldByName(u"BYPrice").AsCurrency() != Currency();
    D_ByKind->setText(!balance ? QStringLiteral("---")
                      : MsGuys.FieldByName(u"BYKind").AsBoolean() ? QStringLiteral("بستانکار")
                                                                  : QStringLiteral("بدهکار"));
    D_GurantName->setText(f(u"GurantName"));
    D_GurantTel->setText(f(u"GurantTel"));
    D_GurantMobile->setText(f(u"GurantMobile"));
    D_GurantAddr->setText(f(u"GurantAddr"));
    D_GurantDesc->setText(f(u"GurantDesc"));
    const QString mail = f(u"Mail");
    // The stored text goes into markup twice, as link target and as caption, so it is escaped
    // first; a "<" or a quote in it would otherwise break the link.
    D_Mail->setText(mail.isEmpty() ? QString()
                                   : QStringLiteral("<a href=\"mailto:%1\">mail to:%1</a>").arg(mail.toHtmlEscaped()));
    D_Web->setText(f(u"Web"));
    D_Note->setText(f(u"Note"));
}

// ---- Creation

void TFGuys::afterCreated(const PartyEntry& e)
{
    // The two questions are independent, and a No to the first still leads to the second. The
    // success text is left empty here, while SendToPhoneBook supplies one.
    if (PartyHasPhone(e) && AskMsg(kAskPhoneBook, mtConfirmation, {mbYes, mbNo}) == mrYes)
        AddToPhoneBook(PhoneBookEntryOf(e), kWho,
                       {.done = {}, .refused = QStringLiteral("خزا در ثبت اطلاعات در دفترچه تلفن"), .error = kMsgInsertFailed});
    // Kinds 1 and 2 are the seller and the colleague of the list's query; for a buyer the producer
    // question is not asked.
    if ((e.G_Kind == 1 || e.G_Kind == 2) && AskMsg(kAskProducer, mtConfirmation, {mbYes, mbNo}) == mrYes)
        RegisterPartyAsProducer(e);
}

void TFGuys::NewRecord()
{
    ShowListPage();
    auto d = MakePartyEditor(this, TPartyEditorMode::Create);
    if (!d) {
        ShowMsg(kMsgPartyEditorMissing);
        return;
    }
    // The editor is reached through PartyEditorPeer, whose entry function may be unset; it is
    // tested before the call, and without it an accepted dialog stores nothing.
    if (ui::ExecModal(*d) == QDialog::Accepted && PartyEditorPeer().entry) {
        PartyEntry e = PartyEditorPeer().entry(*d);
        // Trimmed before storing, so that the code stored and the code looked up in the list
        // afterwards are the same text.
        e.Trim();
        GuyGroupList = e.AdvertisingGroups;
        // The follow-up questions are handed over as a callback that refers to the local e, so it
        // must not be kept beyond this call. Only a result of 1 reloads the list and moves it to
        // the new party.
        if (CreateParty(e, kWho, [&] { afterCreated(e); }) == 1)
            RefreshPartyLists(e.Guy_Code);
    }
    ShowListPage();
}

void TFGuys::NewContinuous()
{
    if (!B_Continuous->isEnabled())
        return;
    ShowListPage();
    auto d = MakePartyEditor(this, TPartyEditorMode::Continuous);
    if (!d) {
        ShowMsg(kMsgPartyEditorMissing);
        return;
    }
    ui::ExecModal(*d);
    // Done whatever way the dialog was closed, since its result does not tell whether parties were
    // stored while it was open.
    RefreshPartyLists();
}

void TFGuys::RegisterPartyAsProducer(const PartyEntry& e)
{
    // The variable is both the proposal shown and the place the answer is written to; cancelling
    // leaves the party without a producer and the party itself is not touched.
    QString code = ProducerCodeProposal(e.Guy_Code);
    if (!InputQueryText(font(), QStringLiteral("ورود کد سازنده کالا"),
                        QStringLiteral("لطفاً کد سازنده کالا را وارد نماييد. اين کد جهت توليد بارکد کالا به کار مي رود و "
                                       "بايد از 8 کاراکتر تشکيل شود"),
                        code, code))
        return;
    // The goods' producer creation with this list's texts (and the error text for a name
    // or code already taken).
    static const TOperation kProducerFromParty = [] {
        // A copy is changed, so the shared kNewSazandeh keeps its own texts, keys and locate
        // settings for its other users. Being static, the copy is built once, on the first call.
        TOperation op = kNewSazandeh;
        op.outcomes = {{-1, "نام سازنده تکراري مي باشد"}, {-2, "کد سازنده تکراري مي باشد"}};
        op.error = kMsgInsertFailed;
        op.keys = {};
        op.locate = {};
        return op;
    }();
    RunOperation(kProducerFromParty,
                 TRecord{{QStringLiteral("SZ_Name"), e.G_Name.trimmed()}, {QStringLiteral("SZ_B_Name"), QString()},
                         {QStringLiteral("M_Code"), code}, {QStringLiteral("sz_Pic"), QVariant()},
                         {QStringLiteral("sz_PicType"), QString()}},
                 kWho);
}

// ---- Change

void TFGuys::EditRecord()
{
    // The code is taken before the dialog opens and stays the party's identity through the whole
    // change, whatever the editor returns.
    const QString code = CurrentKey().trimmed();
    if (code.isEmpty())
        return;
    ShowListPage();
    auto d = MakePartyEditor(this, TPartyEditorMode::Edit);
    if (!d) {
        ShowMsg(kMsgPartyEditorMissing);
        return;
    }
    FillPartyEditor(*d, code, TPartyEditFill{});
    if (ui::ExecModal(*d) != QDialog::Accepted || !PartyEditorPeer().entry)
        return;
    RefreshPartyLookup();
    PartyEntry e = PartyEditorPeer().entry(*d);
    e.Trim();
    GuyGroupList = e.AdvertisingGroups;
    // A negative result ends the change here: neither the list nor the phone-book copy is touched,
    // so the copy does not get ahead of the stored party.
    if (UpdateParty(code, e, kWho) < 0)
        return;
    RefreshPartyLists(code);
    // The phone-book row is found by e.Guy_Code, so the entry is given the code the party was
    // updated under.
    e.Guy_Code = code;
    UpdatePartyPhoneBookEntry(e);
}

void TFGuys::UpdatePartyPhoneBookEntry(const PartyEntry& e)
{
    // the party is stored; a failed copy is only logged
    TryDatabaseLogged(kWho, [&] {
        db::Transaction t(company());
        // The update below matches on the party's code alone. With 0 rows there is no copy to
        // bring up to date, and with 2 both would be overwritten with the same data, so only a
        // count of 1 goes on. Counting and updating share one transaction.
        const int rows = FunctionValue(company(), QStringLiteral("PartyPhoneBookRows"), {{"Guys_Code", e.Guy_Code.trimmed()}}).toInt();
        if (rows != 1)
            return;
        // The values follow the placeholders by position: the first is the code for the WHERE
        // clause, the second the name, and so on up to $13. Adding a column means changing both
        // lists in step. Tel_Home and Title are cleared on each update.
        company().Execute(
            QStringLiteral("UPDATE dbo.Telephone SET Name = $2, Tel_1 = $3, Fax = $4, Tel_Comany = $5, Home_Add = $6, "
                           "Company_Add = $7, Mail = $8, Site = $9, Company = $10, Note = $11, Mobile = $12, "
                           "Job_Title = $13, Tel_Home = NULL, Title = NULL WHERE Guys_Code = $1"),
            {e.Guy_Code.trimmed(), orNull(e.G_Name), orNull(e.Tel), orNull(e.Fax), orNull(e.Office_Tel1),
             orNull(e.Addr), orNull(e.Office_Adr), orNull(e.Mail), orNull(e.Web), orNull(e.Office_name),
             orNull(e.Note), orNull(e.mobile), orNull(e.Print_Title)});
        t.Commit();
    });
}

// ---- Delete

void TFGuys::DeleteRecord()
{
    const QString code = CurrentKey().trimmed();
    if (code.isEmpty())
        return;
    if (AskMsg(QStringLiteral("آيا مطمئن هستيد؟"), mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    // The result is not used: the list is read again whether or not the party was removed, so it
    // shows what the database holds.
    DeleteParty(code, kWho);
    RefreshPartyLists();
    ShowListPage();
}

// ---- The rest of the commands

void TFGuys::OpenFurtherAccounts()
{
    if (!B_Tafzil->isEnabled() || !hasRow())
        return;
    TFGuyTafzil d(this);
    // The party is set before the dialog runs, because its lists are read for that party.
    d.SetParty(CurrentKey(), MsGuys.FieldByName(u"G_Name").AsString());
    ui::ExecModal(d);
}

void TFGuys::SendToPhoneBook()
{
    if (!hasRow())
        return;
    TRecord r;
    // Each pair is the phone-book parameter and the list field that fills it. Values come from the
    // loaded row and not from an editor entry, and Office_Tel1 fills both Tel_2 and Tel_Comany.
    for (const auto& [param, field] : std::initializer_list<std::pair<const char*, const char16_t*>>{
             {"Guys_Code", u"Guy_Code"}, {"Name", u"G_Name"}, {"Tel_1", u"Tel"}, {"Tel_2", u"Office_Tel1"},
             {"Mobile", u"mobile"}, {"fax", u"Fax"}, {"Site", u"Web"}, {"Mail", u"Mail"}, {"Company", u"Office_name"},
             {"Tel_Comany", u"Office_Tel1"}, {"Company_Add", u"Office_Adr"}})
        r.Set(QString::fromLatin1(param), MsGuys.FieldByName(field).AsString());
    AddToPhoneBook(r, kWho,
                   {.done = QStringLiteral("اطلاعات مورد نظر به درستي در دفترچه تلفن ثبت شد"),
                    .refused = kMsgPhoneBookFailed,
                    .error = kMsgInsertFailed});
}

void TFGuys::FindPartyByCard()
{
    // Without the data module or a card reader object the key does nothing and shows no message.
    if (!FDM1 || !FDM1->MyCreditCard)
        return;
    const QString id = FDM1->MyCreditCard->GetCardID().trimmed();
    if (id.isEmpty()) {
        ShowMsg(QStringLiteral("کارت پيدا نشد"));
        return;
    }
    // The search covers the loaded list, which holds only parties visible to the user. A card of a
    // party outside it gets the same message as an unknown card.
    if (!MsGuys.Active() || !MsGuys.Locate(u"G_RFIDCode", id)) {
        ShowMsg(QStringLiteral("کارت نامعتبر است"));
        return;
    }
    ShowListPage();
    Grid->setFocus();
}

void TFGuys::ImportFromExcel()
{
    if (!B_Import->isEnabled())
        return;
    // The year and the registration switch the button off, but this right is checked on the click
    // and answered with a refusal message.
    if (!UserAccess.Guy_ImportFromExcel) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    // A registered form that is not a dialog turns into null in the cast and is reported like one
    // that could not be made.
    std::unique_ptr<QDialog> d(qobject_cast<QDialog*>(CreateRegisteredForm(kImportClass, this)));
    if (!d) {
        ShowMsg(kMsgImportMissing);
        return;
    }
    // The property names the page wanted and the lookup below also brings it to the front; if the
    // tab control or the page is not found, the dialog opens on its own current page.
    d->setProperty("ImportPage", QStringLiteral("Tb_Guy"));
    if (auto* pages = d->findChild<QTabWidget*>(QStringLiteral("PageControl")))
        if (auto* page = d->findChild<QWidget*>(QStringLiteral("Tb_Guy")))
            pages->setCurrentWidget(page);
    if (ui::ExecModal(*d) == QDialog::Accepted) {
        RefreshPartyLists();
        ShowMsg(QStringLiteral("فراخواني اطلاعات  بدرستي انجام شد"));
    }
}

void TFGuys::PrintList()
{
    if (!hasRow()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    // An empty name means there is no report to print, and the command ends silently.
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Guys"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The report is given the same visibility list as the grid's query, after loading and before
    // showing. The text in the search boxes is not passed on.
    FDM1->frxReport1.SetVariable(QStringLiteral("ViGuys"), Session().VisGuys);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFGuys::PrintAddress()
{
    if (!hasRow()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    if (!FDM1->LoadReport(QStringLiteral("GAddr.fr3")))
        return;
    // The address report is for one party, so the code goes in as a parameter once the report is
    // loaded and before it is shown.
    FDM1->frxReport1.Params(QStringLiteral("Guys")).ByName(QStringLiteral("GCode")).SetAsString(CurrentKey().trimmed());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// ---- Keys and closing

bool TFGuys::eventFilter(QObject* o, QEvent* e)
{
    // A shortcut event reaches the filter before the shortcut emits activated, so returning true
    // here keeps its command from running.
    if (e->type() == QEvent::Shortcut && Installation().BranchMode) {
        // In branch mode the window takes no key but Esc.
        if (auto* s = qobject_cast<QShortcut*>(o); s && s->key() != QKeySequence(Qt::Key_Escape))
            return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        // A focused line edit claims Delete for itself, so the window's Delete shortcut does not
        // fire there and the key is handled here. It starts the deletion of the current party,
        // which asks first, and does not remove a character.
        if ((o == E_Search || o == E_SearchCode) && k == Qt::Key_Delete) {
            if (!Installation().BranchMode && B_Delete->isEnabled())
                RunCommand(CmdDelete);
            static_cast<QLineEdit*>(o)->clear();
            // The box was emptied by code, which sends no textEdited, so the filter is reset by
            // hand. This happens also when the deletion was declined or not allowed.
            ApplyPatternFilter(QString(), &MsGuys, QStringLiteral("G_Name"));
            RefreshPartyLists();
            return true;
        }
        if (o == E_SearchCode && (enter || k == Qt::Key_Down)) {
            Grid->setFocus();
            return true;
        }
        // An empty list has nothing to show, so Enter then goes on to the base window.
        if (o == Grid && enter && hasRow()) {
            ShowDetailPage();
            return true;
        }
        if (o == PageControl->tabBar() && enter && !OnDetailPage()) {
            E_Search->setFocus();
            return true;
        }
    }
    return TListForm::eventFilter(o, e);
}

void TFGuys::closeEvent(QCloseEvent* e)
{
    // Runs on each close request, before the base class handles the event; besides the list it
    // refreshes the party look-up.
    RefreshPartyLists();
    TListForm::closeEvent(e);
}

void RegisterPartyListScreens()
{
    // The string is the key the window is registered under, so callers that open it by name must
    // use the same text.
    RegisterScreen<TFGuys>(QStringLiteral("TFGuys"));
}
