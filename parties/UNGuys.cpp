/*
 * Builds and runs the dialog in which a party is created, created in a row, or edited. build()
 * makes the boxes and the Enter chain, AssignValueToNE() copies a stored row into them,
 * ValidatePartyEntry() checks them, and Entry() gathers them into one PartyEntry.
 * EditPartyDialog() hands that entry to CreateParty() or UpdateParty(), while consecutive creation
 * stores from inside Validate(). The mode set by SetMode() decides which code page shows and which
 * checks apply, and activeLocked_ carries the lock on the active choice from the filling to
 * FormShow(). RegisterPartyEditor() offers the same dialog to other screens through the registry.
 */
#include "parties/UNGuys.h"
#include "platform/db/StoredProc.h"
#include "core/URecord.h"
#include "core/UMasterLookups.h"

#include "core/GeneralUnit.h"
#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USecrets.h"
#include "core/USession.h"
#include "core/UTemplateParty.h"
#include "core/UYearRule.h"
#include "parties/URegion.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridView.h"
#include "platform/net/TaxService.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Lines.h"
#include "platform/widgets/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The position in this array is the stored nature: AssignValueToNE() uses G_Kind as the item index
// and Entry() writes the index back. Index 0 is the buyer, which natureChosen() and Entry() test
// for, so reordering the items would change the meaning of stored parties. The tab in each item
// parts the party word from the account word.
const QString kNatureItems[] = {QStringLiteral("خريــــدار\tبدهكـــار"), QStringLiteral("فروشنده\tبستانكار"),
                                QStringLiteral("همكــــار\tهـــــردو")};
// The side of the opening balance. The debtor is item 0 of Rg_BYKind and is stored as BYKind
// false; the creditor is item 1 and is stored as true.
const QString kDebtor = QStringLiteral("بدهكـــــــــــــار");
const QString kCreditor = QStringLiteral("بستانكــــــــــار");
const QChar kRightToLeftMark(0x200F);

// A nature item as a round button shows it: its two words apart.
QString shownItem(const QString& item) { return QString(item).replace(u'\t', QStringLiteral("   ")); }

// Boxes of numbers that are written left to right.
template <class W>
W* leftToRight(W* w)
{
    // AlignAbsolute keeps the text on the physical left; without it Qt would mirror AlignLeft in a
    // right-to-left layout. The widget is handed back so that the call can wrap its creation.
    w->setLayoutDirection(Qt::LeftToRight);
    w->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return w;
}

// The party's telephones, fax, postal, economic and national codes: digits and "-".
QLineEdit* phoneEdit(QWidget* parent, int max, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setMaxLength(max);
    // The validator belongs to the box and goes with it. The pattern also matches empty text, so a
    // box can be left blank.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), e));
    return leftToRight(e);
}

QLineEdit* textEdit(QWidget* parent, int max, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    // A max of 0 or less leaves Qt's own length limit in place.
    if (max > 0)
        e->setMaxLength(max);
    return e;
}

QLabel* label(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return l;
}

// Rows of "caption : box" in a grid, two pairs a row where asked; the caption.
QLabel* addRow(QGridLayout* g, int row, int col, const QString& caption, QWidget* box, int span = 1)
{
    // The caption is made on the grid's parent widget, so the grid must already be installed on a
    // widget when this is called. A caption at column 2 puts its box at column 3, which is how two
    // pairs share a row; span widens the box alone.
    QLabel* l = label(g->parentWidget(), caption);
    g->addWidget(l, row, col);
    g->addWidget(box, row, col + 1, 1, span);
    return l;
}

// The red star of a box a save requires, after its caption (or alone), so that every
// such box shows before the first save.
const QString kRequiredStar = QStringLiteral(" <span style='color:red'>*</span>");
// The star is HTML, so the label is switched to rich text first. Each call appends another star,
// so a caption goes through here once. The label is returned so that it can be placed in the same
// expression.
QLabel* markRequired(QLabel* caption)
{
    caption->setTextFormat(Qt::RichText);
    caption->setText(caption->text() + kRequiredStar);
    return caption;
}

// The keypad's Enter carries KeypadModifier, which is masked out here. Enter together with Shift,
// Ctrl or Alt does not count.
bool isEnterKey(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

// Builds the dialog, loads the advertising groups and the introducers, and fills the boxes at once
// when opened in edit mode with a code. The other lists wait for openLists(). Without FDM1 the
// queries get no connection and nothing is read here.
TFGuys_NE::TFGuys_NE(QWidget* owner, const TPartyEditorOpen& open) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FGuys_NE"));
    setWindowTitle(kGuysNECaption);
    if (FDM1) {
        for (db::Query* q : {&MSPriceGroup, &MSAdvGroup, &MSRegion, &MSPersonnel})
            q->SetConnection(&FDM1->MSConnection1);
        for (db::StoredProc* q : {&MSOstan, &MSCity, &MSIntro})
            q->SetConnection(&FDM1->MSConnection1);
    }
    lookups::PriceGroups(MSPriceGroup);
    lookups::AdvertisingGroups(MSAdvGroup);
    lookups::Regions(MSRegion);
    lookups::ActivePersonnel(MSPersonnel);
    MSOstan.SetStoredProcName(QStringLiteral("TaxProvinces"));
    MSCity.SetStoredProcName(QStringLiteral("TaxCities"));
    MSIntro.SetStoredProcName(QStringLiteral("IntroducerChoices"));
    build();
    // SetMode() turns the pages of Pg_Code, so it has to follow build().
    SetMode(open.mode);
    // When created: the opening balance only in the company's first fiscal year; the
    // advertising groups and the introducers opened.
    Ch_Balance->setEnabled(FDM0 && FDM0->ThisYearIsFirst);
    // Setting the box enabled does not emit toggled, so the amount and side are brought into line
    // by hand.
    balanceTicked();
    if (FDM1)
        TryDatabase(objectName(), kMsgPartyDbError, [&] {
            MSAdvGroup.Open();
            T_AdvGroups->clear();
            for (MSAdvGroup.First(); !MSAdvGroup.Eof(); MSAdvGroup.Next()) {
                auto* it = new QTreeWidgetItem(T_AdvGroups);
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(0, Qt::Unchecked);
                it->setText(1, MSAdvGroup.FieldByName(u"GG_Name").AsString().trimmed());
                it->setText(2, MSAdvGroup.FieldByName(u"GG_Id").AsString());
                it->setTextAlignment(2, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
                // The group's number is kept as item data. Filling and Entry() compare and collect
                // this value, not the text shown in column 2.
                it->setData(0, Qt::UserRole, MSAdvGroup.FieldByName(u"GG_Id").AsInteger());
            }
            // The procedure's parameter must be bound before Open(). The rows stay open for the
            // life of the dialog, and filterIntroducers() narrows them in place.
            BindParams(MSIntro, {{"ViGuys", Session().VisGuys}});
            MSIntro.Open();
        });
    if (open.mode == TPartyEditMode::Edit && !open.code.trimmed().isEmpty())
        AssignValueToNE(open.code);
}

// Creates every box and wires it up. The order inside matters: the Enter chain takes the box
// pointers by value, so it comes after the tabs, and the event filter loop comes last because it
// reaches just the widgets that exist by then.
void TFGuys_NE::build()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(body);
    auto* main = new QVBoxLayout(body);
    main->setContentsMargins(0, 0, 0, 0);

    // The head: code, name, nature, buyer kind.
    auto* head = new QGroupBox(body);
    auto* hg = new QGridLayout(head);
    Pg_Code = ui::Named(new QStackedWidget(head), "Pg_Code");
    auto* create = new QWidget(Pg_Code);
    create->setObjectName(QStringLiteral("CREATE"));
    auto* cl = new QGridLayout(create);
    cl->setContentsMargins(0, 0, 0, 0);
    E_Code = leftToRight(ui::Named(new ui::DigitEdit(create, 5), "E_Code"));
    E_Code->setFixedWidth(90);
    L_CodeHint = label(create, QStringLiteral("حداکثر کد تا 99999"));
    L_F5 = ui::Named(label(create, QStringLiteral("F5 = اطلاعات شخص جديد")), "L_F5");
    L_F6 = ui::Named(label(create, QStringLiteral("F6 =  اطلاعات از پرسنل يا سهامدار")), "L_F6");
    for (QLabel* l : {L_F5, L_F6}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: #1f4e9c; text-decoration: underline;"));
        l->installEventFilter(this);
    }
    cl->addWidget(markRequired(label(create, QStringLiteral("کد  :"))), 0, 0);
    cl->addWidget(E_Code, 0, 1);
    cl->addWidget(L_CodeHint, 0, 2);
    cl->addWidget(L_F5, 0, 3);
    cl->addWidget(L_F6, 0, 4);
    cl->setColumnStretch(5, 1);
    auto* mod = new QWidget(Pg_Code);
    mod->setObjectName(QStringLiteral("MOD"));
    auto* ml = new QHBoxLayout(mod);
    ml->setContentsMargins(0, 0, 0, 0);
    E_ModCode = leftToRight(ui::Named(new QLineEdit(mod), "E_ModCode"));
    E_ModCode->setReadOnly(true);
    E_ModCode->setFocusPolicy(Qt::NoFocus);
    E_ModCode->setFixedWidth(90);
    ml->addWidget(label(mod, QStringLiteral("کد شخص:")));
    ml->addWidget(E_ModCode);
    ml->addStretch();
    // SetMode() picks these pages by index: 0 is the code box for a new party, 1 is the read-only
    // code of an edited one.
    Pg_Code->addWidget(create);
    Pg_Code->addWidget(mod);
    hg->addWidget(Pg_Code, 0, 0, 1, 4);
    E_Name = textEdit(head, 62, "E_Name");
    hg->addWidget(markRequired(label(head, QStringLiteral("نـــام  :"))), 1, 0);
    hg->addWidget(E_Name, 1, 1, 1, 3);
    Rg_Kind = ui::Named(new ui::RadioGroup(QString(), {}, head, Qt::Horizontal), "Rg_Kind");
    // Items have to be set before the Enter chain is built, because the chain is keyed on the
    // group's single buttons.
    Rg_Kind->SetItems({shownItem(kNatureItems[0]), shownItem(kNatureItems[1]), shownItem(kNatureItems[2])}, 3);
    Rg_BuyerKind = ui::Named(new ui::RadioGroup(QString(), {}, head, Qt::Horizontal), "Rg_BuyerKind");
    Rg_BuyerKind->SetItems({QStringLiteral("خریدار عمده"), QStringLiteral("خریدار خرده")}, 2);
    // The first item is the wholesale buyer, which Entry() writes as "M"; the second is retail,
    // written as "S".
    Rg_BuyerKind->SetItemIndex(0);
    {
        // The nature has no caption: its star stands before the choices.
        auto* kind = new QHBoxLayout;
        kind->addWidget(ui::Named(markRequired(label(head, QString())), "L_KindRequired"));
        kind->addWidget(Rg_Kind, 1);
        hg->addLayout(kind, 2, 0, 1, 3);
    }
    hg->addWidget(Rg_BuyerKind, 2, 3);
    hg->setColumnStretch(1, 1);
    main->addWidget(head);

    // The balance and the print title side by side.
    auto* middle = new QHBoxLayout;
    auto* balance = new QGroupBox(body);
    auto* bg = new QGridLayout(balance);
    Ch_Balance = ui::Named(new QCheckBox(QStringLiteral("آيا شخص يا شرکت از قبل مانده حساب دارد ؟"), balance), "Ch_Balance");
    bg->addWidget(Ch_Balance, 0, 0, 1, 3);
    L_BYPrice = label(balance, QStringLiteral("مبلغ حساب شخص :"));
    E_BYPrice = ui::Named(new ui::CurrencyEdit(balance), "E_BYPrice");
    E_BYPrice->installEventFilter(this);
    Rg_BYKind = ui::Named(new ui::RadioGroup(QString(), {}, balance, Qt::Horizontal), "Rg_BYKind");
    Rg_BYKind->SetItems({kDebtor, kCreditor}, 2);
    bg->addWidget(L_BYPrice, 1, 0);
    bg->addWidget(E_BYPrice, 1, 1);
    bg->addWidget(Rg_BYKind, 1, 2);
    E_Credit = ui::Named(new ui::CurrencyEdit(balance), "E_Credit");
    bg->addWidget(label(balance, QStringLiteral("حداکثر اعتبار شخص در هنگام بدهکار شدن :")), 2, 0, 1, 2);
    bg->addWidget(E_Credit, 2, 2);
    Rg_Active = ui::Named(new ui::RadioGroup(QStringLiteral(" وضعيت فعال بودن شخص "), {}, balance, Qt::Horizontal), "Rg_Active");
    Rg_Active->SetItems({QStringLiteral("راکد"), QStringLiteral("فعال")}, 2);
    // Item 1 is active. FormShow() disables this choice outside edit mode, so a new party is
    // stored as active.
    Rg_Active->SetItemIndex(1);
    bg->addWidget(Rg_Active, 3, 0, 1, 3);
    middle->addWidget(balance, 1);

    auto* print = new QGroupBox(body);
    auto* pg = new QGridLayout(print);
    E_PrintTitle = textEdit(print, 100, "E_PrintTitle");
    addRow(pg, 0, 0, QStringLiteral("استفاده از اين عنوان در هنگام چاپ :"), E_PrintTitle, 3);
    M_Note = ui::Named(new QPlainTextEdit(print), "M_Note");
    M_Note->setFixedHeight(48);
    addRow(pg, 1, 0, QStringLiteral("توضيحات بيشتر :"), M_Note, 3);
    E_Mail = ui::Named(new ui::LatinEdit(print, 100, QStringLiteral("0-9A-Za-z*\\-._@")), "E_Mail");
    E_Web = ui::Named(new ui::LatinEdit(print, 100, QStringLiteral("0-9A-Za-z*\\-._@")), "E_Web");
    pg->addWidget(label(print, QStringLiteral(": WWW")), 2, 0);
    pg->addWidget(E_Web, 2, 1);
    pg->addWidget(label(print, QStringLiteral(": Email")), 2, 2);
    pg->addWidget(E_Mail, 2, 3);
    pg->setColumnStretch(1, 1);
    pg->setColumnStretch(3, 1);
    middle->addWidget(print, 1);
    main->addLayout(middle);

    // The tabs.
    Tabs = ui::Named(new QTabWidget(body), "Tabs");
    // Makes a tab page named after its member and returns it. Pages are added in the order of the
    // calls, which sets the order of the tabs.
    auto page = [&](const QString& caption, const char* name) {
        auto* w = new QWidget(Tabs);
        w->setObjectName(QString::fromLatin1(name));
        Tabs->addTab(w, caption);
        return w;
    };
    Tb_Other = page(QStringLiteral("Ctrl+1 ساير مشخصات"), "Tb_Other");
    {
        auto* g = new QGridLayout(Tb_Other);
        E_OfficeName = textEdit(Tb_Other, 62, "E_OfficeName");
        E_Mobile = phoneEdit(Tb_Other, 15, "E_Mobile");
        E_Tel = phoneEdit(Tb_Other, 15, "E_Tel");
        E_Fax = phoneEdit(Tb_Other, 15, "E_Fax");
        E_Addr = textEdit(Tb_Other, 150, "E_Addr");
        E_Postal = phoneEdit(Tb_Other, 20, "E_Postal");
        L_Group = ui::Named(new ui::LookupBox(Tb_Other), "L_Group");
        L_Group->SetClearable(true);
        addRow(g, 0, 0, QStringLiteral("نام فروشگاه / شرکت :"), E_OfficeName, 3);
        addRow(g, 1, 0, QStringLiteral("موبايل :"), E_Mobile);
        addRow(g, 1, 2, QStringLiteral("تلفن :"), E_Tel);
        addRow(g, 2, 0, QStringLiteral("آدرس :"), E_Addr, 3);
        addRow(g, 3, 0, QStringLiteral("کد پستي :"), E_Postal);
        addRow(g, 3, 2, QStringLiteral("فاکس :"), E_Fax);
        addRow(g, 4, 0, QStringLiteral("گروه مشتري :"), L_Group);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    Tb_Region = page(QStringLiteral("Ctrl+2 ناحيه بندي "), "Tb_Region");
    {
        auto* g = new QGridLayout(Tb_Region);
        // The region code is kept in this box as text and Entry() reads it from here. It is filled
        // by ChooseRegion() or from the stored row, never by typing.
        E_RegionCode = leftToRight(ui::Named(new QLineEdit(Tb_Region), "E_RegionCode"));
        E_RegionCode->setReadOnly(true);
        E_RegionCode->setFixedWidth(70);
        E_RegionName = ui::Named(new QLineEdit(Tb_Region), "E_RegionName");
        E_RegionName->setReadOnly(true);
        E_RegionName->setFocusPolicy(Qt::NoFocus);
        B_Region = ui::Named(new QPushButton(QStringLiteral("انتخاب مسير"), Tb_Region), "B_Region");
        B_NoRegion = ui::Named(new QPushButton(QStringLiteral("حذف مسير انتخابي"), Tb_Region), "B_NoRegion");
        g->addWidget(label(Tb_Region, QStringLiteral("مسير :")), 0, 0);
        g->addWidget(E_RegionCode, 0, 1);
        g->addWidget(E_RegionName, 0, 2);
        g->addWidget(B_Region, 0, 3);
        g->addWidget(B_NoRegion, 0, 4);
        L_Personnel = ui::Named(new ui::LookupBox(Tb_Region), "L_Personnel");
        L_Personnel->SetClearable(true);
        E_PersonelCode = leftToRight(ui::Named(new QLineEdit(Tb_Region), "E_PersonelCode"));
        E_PersonelCode->setReadOnly(true);
        E_PersonelCode->setFixedWidth(70);
        g->addWidget(label(Tb_Region, QStringLiteral("  انتخاب پرسنل مرتبط با شخص ")), 1, 0);
        g->addWidget(E_PersonelCode, 1, 1);
        g->addWidget(L_Personnel, 1, 2);
        g->setColumnStretch(2, 1);
        g->setRowStretch(2, 1);
        connect(B_Region, &QPushButton::clicked, this, &TFGuys_NE::ChooseRegion);
        connect(B_NoRegion, &QPushButton::clicked, this, &TFGuys_NE::ClearRegion);
        // The code box, not the lookup, is what Entry() stores as PersonelCode. Each choice in the
        // lookup therefore has to be copied over, both when the lookup reports it and when the
        // combo box is activated.
        connect(L_Personnel, &ui::LookupBox::Chosen, this, [this] { E_PersonelCode->setText(L_Personnel->KeyValue().toString().trimmed()); });
        connect(L_Personnel, &QComboBox::activated, this, [this] { E_PersonelCode->setText(L_Personnel->KeyValue().toString().trimmed()); });
    }
    Tb_Gurant = page(QStringLiteral("Ctrl+3 معرف"), "Tb_Gurant");
    {
        auto* g = new QGridLayout(Tb_Gurant);
        E_GName = textEdit(Tb_Gurant, 62, "E_GName");
        E_GTel = leftToRight(textEdit(Tb_Gurant, 15, "E_GTel"));
        E_GMobile = leftToRight(textEdit(Tb_Gurant, 15, "E_GMobile"));
        E_GAddr = textEdit(Tb_Gurant, 62, "E_GAddr");
        E_GDesc = textEdit(Tb_Gurant, 62, "E_GDesc");
        addRow(g, 0, 0, QStringLiteral("نام ضامن :"), E_GName, 3);
        addRow(g, 1, 0, QStringLiteral("تلفن :"), E_GTel);
        addRow(g, 1, 2, QStringLiteral("موبايل :"), E_GMobile);
        addRow(g, 2, 0, QStringLiteral("آدرس :"), E_GAddr, 3);
        addRow(g, 3, 0, QStringLiteral("شرح :"), E_GDesc, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    Tb_Club = page(QStringLiteral("Ctrl+F4  عضويت در باشگاه مشتريان  "), "Tb_Club");
    {
        auto* v = new QVBoxLayout(Tb_Club);
        Ch_Member = ui::Named(new QCheckBox(QStringLiteral("عضويت در باشگاه "), Tb_Club), "Ch_Member");
        v->addWidget(Ch_Member);
        P_Club = new QWidget(Tb_Club);
        P_Club->setObjectName(QStringLiteral("P_Club"));
        v->addWidget(P_Club);
        auto* g = new QGridLayout(P_Club);
        g->setContentsMargins(0, 0, 0, 0);
        const QString clubChars = QStringLiteral("0-9A-Za-z#%*._@");
        E_RFIDCode = ui::Named(new ui::LatinEdit(P_Club, 50, clubChars), "E_RFIDCode");
        E_SitePass = ui::Named(new ui::LatinEdit(P_Club, 50, clubChars), "E_SitePass");
        E_SitePass->setEchoMode(QLineEdit::Password);
        E_RFIDPass = leftToRight(ui::Named(new QLineEdit(P_Club), "E_RFIDPass"));
        E_RFIDPass->setReadOnly(true);
        E_RFIDPass->setEchoMode(QLineEdit::Password);
        E_SMS = leftToRight(ui::Named(new QLineEdit(P_Club), "E_SMS"));
        E_SMS->setMaxLength(30);
        E_Score = leftToRight(ui::Named(new QLineEdit(P_Club), "E_Score"));
        E_Score->setReadOnly(true);
        E_Score->setFocusPolicy(Qt::NoFocus);
        E_Recommender = leftToRight(ui::Named(new QLineEdit(P_Club), "E_Recommender"));
        E_Recommender->setReadOnly(true);
        E_Recommender->setFixedWidth(70);
        B_Recommender = ui::Named(new QPushButton(QStringLiteral("+"), P_Club), "B_Recommender");
        B_Recommender->setFixedWidth(28);
        L_RecommenderName = ui::Named(label(P_Club, QString()), "L_RecommenderName");
        B_PrintCard = ui::Named(new QPushButton(QStringLiteral("چاپ کارت عضويت"), P_Club), "B_PrintCard");
        markRequired(addRow(g, 0, 0, QStringLiteral("کد عضويت :"), E_RFIDCode));
        addRow(g, 0, 2, QStringLiteral("پسورد کارت عضويت :"), E_RFIDPass);
        addRow(g, 1, 0, QStringLiteral("رمز ورود به سايت :"), E_SitePass);
        addRow(g, 1, 2, QStringLiteral("شماره ارسال پيامک :"), E_SMS);
        addRow(g, 2, 0, QStringLiteral("جمع امتيازات :"), E_Score);
        auto* intro = new QHBoxLayout;
        intro->addWidget(E_Recommender);
        intro->addWidget(B_Recommender);
        intro->addWidget(L_RecommenderName, 1);
        g->addWidget(label(P_Club, QStringLiteral("کد معرف :")), 2, 2);
        g->addLayout(intro, 2, 3);
        g->addWidget(B_PrintCard, 3, 3, Qt::AlignTrailing);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        v->addStretch();
        connect(Ch_Member, &QCheckBox::toggled, this, &TFGuys_NE::memberTicked);
        connect(B_Recommender, &QPushButton::clicked, this, &TFGuys_NE::ShowIntroducers);
        connect(B_PrintCard, &QPushButton::clicked, this, &TFGuys_NE::PrintMemberCard);
    }
    Tb_Tax = page(QStringLiteral("Ctrl+5  مشخصات مالياتي"), "Tb_Tax");
    // Its boxes are required and out of sight behind the tab: the tab's caption in red.
    Tabs->tabBar()->setTabTextColor(Tabs->indexOf(Tb_Tax), Qt::red);
    {
        auto* g = new QGridLayout(Tb_Tax);
        Cb_TaxGKind = ui::Named(new QComboBox(Tb_Tax), "Cb_TaxGKind");
        // Each item carries its tax number as item data, and filling, checking and saving work
        // with that number. The rows can be reordered freely as long as the numbers stay with
        // their texts.
        for (const auto& [v, t] : std::initializer_list<std::pair<int, const char*>>{
                 {1, "حقیقی"}, {2, "حقوقی"}, {3, "مشارکت مدنی"}, {4, "اتباع غیر ایرانی"}, {5, "مصرف کنند نهایی"}})
            Cb_TaxGKind->addItem(QString::fromUtf8(t), v);
        Cb_TaxSKind = ui::Named(new QComboBox(Tb_Tax), "Cb_TaxSKind");
        // Here the position differs from the number: index 0 carries 8 and index 3 carries 5. Code
        // that took currentIndex() for the value would store the wrong kind.
        for (const auto& [v, t] : std::initializer_list<std::pair<int, const char*>>{
                 {8, "مصرف کننده نهایی"}, {7, "اشخاصی که مشمول ثبت نام در نظام مالیاتی نیستند"},
                 {6, "مشمولین حقیقی ماده 81"}, {5, "مودی مشمول ثبت نام در نظام مالیاتی"}})
            Cb_TaxSKind->addItem(QString::fromUtf8(t), v);
        // Nothing is chosen at first, so that ValidatePartyEntry() can tell a missing kind from a
        // picked one. Without this the combo box would stand on its first item.
        Cb_TaxGKind->setCurrentIndex(-1);
        Cb_TaxSKind->setCurrentIndex(-1);
        L_Ostan = ui::Named(new ui::LookupBox(Tb_Tax), "L_Ostan");
        L_Ostan->SetClearable(true);
        L_City = ui::Named(new ui::LookupBox(Tb_Tax), "L_City");
        L_City->SetClearable(true);
        E_PreTel = phoneEdit(Tb_Tax, 10, "E_PreTel");
        // The area code takes the length limit of phoneEdit() but not its filter, so characters
        // other than digits and "-" are accepted here.
        E_PreTel->setValidator(nullptr);
        E_TaxCode = phoneEdit(Tb_Tax, 15, "E_TaxCode");
        E_NationalCode = phoneEdit(Tb_Tax, 20, "E_NationalCode");
        B_Inquiry = ui::Named(new QPushButton(QStringLiteral("استعلام کد اقتصادی"), Tb_Tax), "B_Inquiry");
        markRequired(addRow(g, 0, 0, QStringLiteral("نوع شخص :"), Cb_TaxGKind));
        addRow(g, 0, 2, QStringLiteral("نوع معاملات :"), Cb_TaxSKind);
        addRow(g, 1, 0, QStringLiteral("استان :"), L_Ostan);
        addRow(g, 1, 2, QStringLiteral("شهر :"), L_City);
        addRow(g, 2, 0, QStringLiteral("کد ملي / شناسه ملی :"), E_NationalCode);
        addRow(g, 2, 2, QStringLiteral("پيش کد شهر :"), E_PreTel);
        QLabel* taxCode = markRequired(addRow(g, 3, 0, QStringLiteral("کد اقتصادي :"), E_TaxCode));
        // The economic code is not asked of a final consumer (either list): its star follows.
        const auto taxCodeAsked = [this, taxCode] {
            const bool asked = Cb_TaxGKind->currentData().toInt() != 5
                               && !(Cb_TaxSKind->currentIndex() >= 0 && Cb_TaxSKind->currentData().toInt() == 8);
            const QString caption = QStringLiteral("کد اقتصادي :");
            // The caption is built anew each time instead of appended to, so stars do not pile up
            // as the lists change.
            taxCode->setText(asked ? caption + kRequiredStar : caption);
        };
        connect(Cb_TaxGKind, &QComboBox::currentIndexChanged, this, taxCodeAsked);
        connect(Cb_TaxSKind, &QComboBox::currentIndexChanged, this, taxCodeAsked);
        g->addWidget(B_Inquiry, 3, 2, 1, 2, Qt::AlignLeading);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        // One choice may arrive through both signals. Running ostanChosen() twice is harmless: it
        // reads the same cities again and keeps the chosen one.
        connect(L_Ostan, &ui::LookupBox::Chosen, this, &TFGuys_NE::ostanChosen);
        connect(L_Ostan, &QComboBox::currentIndexChanged, this, &TFGuys_NE::ostanChosen);
        connect(B_Inquiry, &QPushButton::clicked, this, &TFGuys_NE::AskEconomicCode);
    }
    Tb_Adv = page(QStringLiteral("Ctrl+6  گروه بندی تبلیغاتی  "), "Tb_Adv");
    {
        auto* v = new QVBoxLayout(Tb_Adv);
        T_AdvGroups = ui::Named(new QTreeWidget(Tb_Adv), "T_AdvGroups");
        T_AdvGroups->setRootIsDecorated(false);
        T_AdvGroups->setHeaderLabels({QStringLiteral("انتخاب"), QStringLiteral("نام گروه"), QStringLiteral("کد گروه")});
        T_AdvGroups->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        T_AdvGroups->header()->setStretchLastSection(false);
        v->addWidget(T_AdvGroups);
    }
    // Never shown: the company's telephones and address, carried from the stored party.
    Tb_Company = new QWidget(body);
    Tb_Company->setObjectName(QStringLiteral("Tb_Company"));
    {
        auto* g = new QGridLayout(Tb_Company);
        E_OfficeTel1 = phoneEdit(Tb_Company, 15, "E_OfficeTel1");
        E_OfficeTel2 = phoneEdit(Tb_Company, 15, "E_OfficeTel2");
        E_OfficeAdr = textEdit(Tb_Company, 90, "E_OfficeAdr");
        addRow(g, 0, 0, QStringLiteral("تلفن  :"), E_OfficeTel1);
        g->addWidget(E_OfficeTel2, 0, 2);
        addRow(g, 1, 0, QStringLiteral("آدرس شرکت :"), E_OfficeAdr, 2);
    }
    // Hidden, but still in use: AssignValueToNE() fills these boxes and Entry() reads them, so a
    // saved edit sends the stored values back instead of empty ones.
    Tb_Company->hide();
    // Every caption of the tab bar in sight: the bar never scrolls its tabs away.
    Tabs->setMinimumWidth(Tabs->tabBar()->sizeHint().width() + 2 * Tabs->style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth));
    main->addWidget(Tabs, 1);
    B_Ok->setText(QStringLiteral("  تاييد      Ctrl+S"));
    B_Cancel->setText(QStringLiteral("  انصراف    Esc"));
    ui::SetButtonResult(*B_Cancel, mrCancel);
    main->addWidget(ButtonRow());

    // The introducer panel over the dialog.
    P_Intro = ui::Named(new QFrame(this), "P_Intro");
    P_Intro->setFrameShape(QFrame::StyledPanel);
    P_Intro->setAutoFillBackground(true);
    {
        auto* v = new QVBoxLayout(P_Intro);
        auto* caption = label(P_Intro, QStringLiteral("انتخاب شخص"));
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
        v->addWidget(caption);
        auto* f = new QHBoxLayout;
        E_IntroName = ui::Named(new QLineEdit(P_Intro), "E_IntroName");
        E_IntroCode = leftToRight(ui::Named(new QLineEdit(P_Intro), "E_IntroCode"));
        E_IntroCode->setFixedWidth(80);
        f->addWidget(label(P_Intro, QStringLiteral("نام شخص / شرکت :")));
        f->addWidget(E_IntroName, 1);
        f->addWidget(label(P_Intro, QStringLiteral("کد شخص :")));
        f->addWidget(E_IntroCode);
        v->addLayout(f);
        G_Intro = ui::Named(new grid::GridView(P_Intro), "G_Intro");
        G_Intro->SetColumns({{QStringLiteral("KindText"), QStringLiteral("نوع"), 110},
                             {QStringLiteral("G_Name"), QStringLiteral("نام شخص / شرکت"), 330},
                             {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص "), 70}});
        // The grid shows the same MSIntro rows that filterIntroducers() filters, and
        // ChooseIntroducer() reads the record MSIntro stands on.
        G_Intro->SetDataSet(&MSIntro);
        v->addWidget(G_Intro, 1);
        auto* b = new QHBoxLayout;
        B_IntroOk = ui::Named(new QPushButton(QStringLiteral("انتخاب"), P_Intro), "B_IntroOk");
        B_IntroBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), P_Intro), "B_IntroBack");
        b->addStretch();
        b->addWidget(B_IntroOk);
        b->addWidget(B_IntroBack);
        v->addLayout(b);
        connect(B_IntroOk, &QPushButton::clicked, this, &TFGuys_NE::ChooseIntroducer);
        connect(B_IntroBack, &QPushButton::clicked, this, &TFGuys_NE::CloseIntroducers);
        connect(G_Intro, &QAbstractItemView::doubleClicked, this, &TFGuys_NE::ChooseIntroducer);
        connect(E_IntroName, &QLineEdit::textChanged, this, &TFGuys_NE::filterIntroducers);
        connect(E_IntroCode, &QLineEdit::textChanged, this, &TFGuys_NE::filterIntroducers);
    }
    P_Intro->resize(520, 360);
    P_Intro->hide();

    // Drops the connections the button already has to this dialog, so that a click runs just the
    // handler below. The button closes with mrCancel, for which done() asks nothing, while Escape
    // closes with mrAbort and may ask first.
    disconnect(B_Cancel, nullptr, this, nullptr);
    connect(B_Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(Rg_Kind, &ui::RadioGroup::Changed, this, &TFGuys_NE::natureChosen);
    connect(Ch_Balance, &QCheckBox::toggled, this, &TFGuys_NE::balanceTicked);

    // The Enter chain (Tab too where it says so).
    auto go = [](QWidget* w) { return [w] { w->setFocus(); }; };
    auto goTab = [this](QWidget* tab, QWidget* box) { return [this, tab, box] { focusTab(tab, box); }; };
    enter_[E_Code] = go(E_Name);
    // When the nature is locked, Enter stays on the name. Otherwise the focus goes to the chosen
    // button, and the first item is chosen if none was.
    enter_[E_Name] = [this] {
        if (!Rg_Kind->isEnabled())
            return;
        if (Rg_Kind->ItemIndex() < 0)
            Rg_Kind->SetItemIndex(0);
        Rg_Kind->Button(Rg_Kind->ItemIndex())->setFocus();
    };
    // The focus sits on a single radio button and not on the group, so each button gets its own
    // entry.
    for (int i = 0; i < Rg_Kind->Count(); ++i)
        enter_[Rg_Kind->Button(i)] = [this] {
            if (Rg_Kind->ItemIndex() < 0)
                return;
            (Ch_Balance->isEnabled() ? static_cast<QWidget*>(Ch_Balance) : E_Credit)->setFocus();
        };
    enter_[Ch_Balance] = [this] { (Ch_Balance->isChecked() ? static_cast<QWidget*>(E_BYPrice) : E_Credit)->setFocus(); };
    // An amount needs a side, so Enter leads to the side buttons and presets the debtor when none
    // is chosen. A zero amount skips the side and goes to the credit limit.
    enter_[E_BYPrice] = [this] {
        if (E_BYPrice->Value() != Currency()) {
            if (Rg_BYKind->ItemIndex() < 0)
                Rg_BYKind->SetItemIndex(0);
            Rg_BYKind->Button(Rg_BYKind->ItemIndex())->setFocus();
        } else {
            E_Credit->setFocus();
        }
    };
    for (int i = 0; i < Rg_BYKind->Count(); ++i)
        enter_[Rg_BYKind->Button(i)] = [this] {
            if (Rg_BYKind->ItemIndex() < 0)
                return;
            (E_BYPrice->Value() != Currency() ? static_cast<QWidget*>(E_Credit) : E_BYPrice)->setFocus();
        };
    enter_[E_Credit] = go(E_PrintTitle);
    enter_[E_PrintTitle] = goTab(Tb_Other, E_OfficeName);
    enter_[E_OfficeName] = go(E_Mobile);
    enter_[E_Mobile] = go(E_Tel);
    enter_[E_Tel] = go(E_Addr);
    enter_[E_Addr] = go(E_Postal);
    enter_[E_Postal] = go(E_Fax);
    enter_[E_Fax] = [this] {
        L_Group->setFocus();
        L_Group->DropDown();
    };
    // These boxes end their tab, so Enter leads to the OK button and does not store by itself.
    for (QWidget* w : std::initializer_list<QWidget*>{L_Group, L_Personnel, E_RegionCode, E_PersonelCode, E_OfficeAdr,
                                                      E_Recommender})
        enter_[w] = go(B_Ok);
    enter_[E_OfficeTel1] = go(E_OfficeTel2);
    enter_[E_OfficeTel2] = go(E_OfficeAdr);
    enter_[E_Web] = go(E_Mail);
    enter_[E_Mail] = go(E_PrintTitle);
    enter_[E_GName] = go(E_GTel);
    enter_[E_GTel] = go(E_GMobile);
    enter_[E_GMobile] = go(E_GAddr);
    enter_[E_GAddr] = go(E_GDesc);
    enter_[E_GDesc] = [this] { Confirm(); };
    enter_[Ch_Member] = [this] {
        if (P_Club->isEnabled())
            E_RFIDCode->setFocus();
    };
    enter_[E_RFIDCode] = go(E_SitePass);
    enter_[E_RFIDPass] = go(E_SitePass);
    enter_[E_SitePass] = go(E_SMS);
    // Enter on the SMS number opens the introducer panel, the next thing to fill in the club tab.
    enter_[E_SMS] = [this] { ShowIntroducers(); };
    enter_[E_NationalCode] = go(E_TaxCode);
    enter_[E_TaxCode] = go(L_Ostan);
    // In these boxes a plain Tab follows the Enter chain as well. Elsewhere Tab keeps the order
    // set by OrderTabsRightToLeft().
    tabToo_ = {E_Name, E_PrintTitle, E_Web, E_Mail, E_TaxCode};

    // The filter sees keys before the boxes do, down to single radio buttons and the inner parts
    // of combo boxes. Installing it again on a widget that already has it does not make it run
    // twice. A widget created after this loop would miss the Enter chain and the special keys.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Sets the mode, the code page and the title together. It can be called after construction, as the
// registry's prepare hook does. CreateGuysContinuous is what makes Validate() store the party
// itself.
void TFGuys_NE::SetMode(TPartyEditMode mode)
{
    mode_ = mode;
    CreateGuysContinuous = mode == TPartyEditMode::Consecutive;
    Pg_Code->setCurrentIndex(mode == TPartyEditMode::Edit ? 1 : 0);
    setWindowTitle(mode == TPartyEditMode::Edit ? kGuysNEEditCaption : kGuysNECreateCaption);
}

// Opens the lists and ties them to their lookups one time. AssignValueToNE() and FormShow() both
// call it; the early return matters, because a second run would reset the choices an edit has just
// filled. After a failure listsOpen_ stays false and the next call tries again.
void TFGuys_NE::openLists()
{
    if (listsOpen_ || !FDM1)
        return;
    listsOpen_ = TryDatabase(objectName(), kMsgPartyDbError, [&] {
        MSPriceGroup.Open();
        MSRegion.Open();
        MSPersonnel.Open();
        MSOstan.Open();
        // Attaching a source may leave a row selected, so the three choices are emptied afterwards
        // and an untouched lookup stays without a value.
        L_Group->SetListSource(&MSPriceGroup, QStringLiteral("GG_Id"), QStringLiteral("GG_Name"), {});
        L_Personnel->SetListSource(&MSPersonnel, QStringLiteral("P_Code"), QStringLiteral("P_Name"), {});
        L_Ostan->SetListSource(&MSOstan, QStringLiteral("CityCode"), QStringLiteral("CityName"), {});
        L_Group->setCurrentIndex(-1);
        L_Personnel->setCurrentIndex(-1);
        L_Ostan->setCurrentIndex(-1);
    });
}

// Reloads the cities of the chosen province. The city chosen before is remembered first and set
// again if the new list still has it; otherwise the city is emptied. With no province the
// procedure is asked with 0.
void TFGuys_NE::ostanChosen()
{
    if (!FDM1)
        return;
    const QVariant city = L_City->KeyValue();
    TryDatabase(objectName(), kMsgPartyDbError, [&] {
        // The procedure is closed first so that it opens again with the new province.
        MSCity.Close();
        BindParams(MSCity, {{"Ostan", qint64(L_Ostan->HasChoice() ? L_Ostan->KeyValue().toInt() : 0)}});
        MSCity.Open();
        L_City->SetListSource(&MSCity, QStringLiteral("CityCode"), QStringLiteral("CityName"), {});
        if (!L_City->SetKeyValue(city))
            L_City->setCurrentIndex(-1);
    });
}

// Turns the dialog into an edit of the given code and fills the boxes from its row. It returns
// false when the reading fails or no such party exists; by then the mode and editCode_ are already
// set, but the entry boxes are untouched. The order of the steps matters, since several boxes
// change others when set.
bool TFGuys_NE::AssignValueToNE(const QString& code)
{
    SetMode(TPartyEditMode::Edit);
    editCode_ = code.trimmed();
    openLists();
    // 1. The look-up the checks read, as it is now.
    RefreshPartyLookup();
    db::Result row;
    bool balanceAnyYear = false, hasLines = false;
    if (!TryDatabase(objectName(), kMsgPartyDbError, [&] {
            db::Connection& c = FDM1->MSConnection1;
            // Read before any box is filled, because the answers decide which boxes may be used:
            // the first opens the opening balance in any year, the second locks the nature.
            balanceAnyYear = FunctionValue(c, QStringLiteral("PartyCarried"), {{"G_Code", editCode_}}).toBool();
            hasLines = FunctionValue(c, QStringLiteral("PartyHasArticles"), {{"G_Code", editCode_}}).toBool();
            // The left joins keep the row when the party has no region or no recommender; those
            // names are then simply empty.
            row = c.Execute(QStringLiteral("SELECT g.*, r.GR_Name, i.G_Name AS RecommenderName FROM dbo.Guys g "
                                           "LEFT JOIN dbo.Guy_Region r ON r.GR_Id = g.G_Region "
                                           "LEFT JOIN dbo.Guys i ON i.Guy_Code = g.RecommenderID WHERE g.Guy_Code = $1"),
                            {editCode_});
        }))
        return false;
    if (row.rows.isEmpty())
        return false;
    // 2. and 3.
    if (balanceAnyYear)
        Ch_Balance->setEnabled(true);
    Rg_Kind->setEnabled(!hasLines);
    // 4. Every box its column.
    const auto col = [&](const char* name) -> QVariant {
        for (int i = 0; i < row.columns.size(); ++i)
            if (row.columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return row.rows[0].value(i);
        return {};
    };
    const auto text = [&](const char* name) { return col(name).toString().trimmed(); };
    // Takes the amount as it is when the driver delivers a Currency, and otherwise parses its
    // text.
    const auto money = [&](const char* name) {
        const QVariant v = col(name);
        return v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>() : Currency::FromString(v.toString());
    };
    E_ModCode->setText(editCode_);
    E_Name->setText(text("G_Name"));
    Rg_Kind->SetItemIndex(col("G_Kind").toInt());
    // Called before the buyer kind is set, because for any nature but the buyer it puts that kind
    // back to the first item.
    natureChosen();
    Rg_BuyerKind->SetItemIndex(text("BuyerKind") == u"M" ? 0 : 1);
    E_Credit->SetValue(money("G_Credit"));
    const Currency opening = money("BYPrice");
    Ch_Balance->setChecked(opening != Currency());
    // Must run before the amount and side are set, since with the box unticked it clears both. The
    // call is explicit because toggled is not emitted when the tick does not change.
    balanceTicked();
    E_BYPrice->SetValue(opening);
    // A zero opening has no side. With an opening of 500, BYKind true chooses item 1, the
    // creditor, and false item 0, the debtor.
    Rg_BYKind->SetItemIndex(opening == Currency() ? -1 : (col("BYKind").toBool() ? 1 : 0));
    // An empty G_Active counts as active.
    Rg_Active->SetItemIndex(col("G_Active").isNull() || col("G_Active").toBool() ? 1 : 0);
    E_PrintTitle->setText(text("Print_Title"));
    M_Note->setPlainText(col("Note").toString());
    E_Mail->setText(text("Mail"));
    E_Web->setText(text("Web"));
    E_OfficeName->setText(text("Office_name"));
    E_Mobile->setText(text("mobile"));
    E_Tel->setText(text("Tel"));
    E_Fax->setText(text("Fax"));
    E_Addr->setText(text("Addr"));
    E_Postal->setText(text("Postal_Code"));
    if (!L_Group->SetKeyValue(col("G_Group")))
        L_Group->setCurrentIndex(-1);
    E_RegionCode->setText(col("G_Region").isNull() ? QString() : text("G_Region"));
    E_RegionName->setText(text("GR_Name"));
    // The stored code goes into the box even if the lookup, which lists active personnel, no
    // longer holds that person. The lookup then shows nothing, but Entry() still saves the code
    // from the box.
    E_PersonelCode->setText(text("PersonelCode"));
    if (!L_Personnel->SetKeyValue(col("PersonelCode")))
        L_Personnel->setCurrentIndex(-1);
    E_GName->setText(text("GurantName"));
    E_GTel->setText(text("GurantTel"));
    E_GMobile->setText(text("GurantMobile"));
    E_GAddr->setText(text("GurantAddr"));
    E_GDesc->setText(text("GurantDesc"));
    E_OfficeTel1->setText(text("Office_Tel1"));
    E_OfficeTel2->setText(text("Office_Tel2"));
    E_OfficeAdr->setText(text("Office_Adr"));
    // An empty column, or a number the list does not hold, leaves the box without a choice, and
    // ValidatePartyEntry() then asks for the person kind again.
    const auto choose = [](QComboBox* b, const QVariant& v) { b->setCurrentIndex(v.isNull() ? -1 : b->findData(v.toInt())); };
    choose(Cb_TaxGKind, col("Tax_GKind"));
    choose(Cb_TaxSKind, col("Tax_Skind"));
    if (!L_Ostan->SetKeyValue(col("Tax_OstanCode")))
        L_Ostan->setCurrentIndex(-1);
    // The cities of the stored province must be loaded before the stored city can be found among
    // them.
    ostanChosen();
    if (!L_City->SetKeyValue(col("Tax_CityCode")))
        L_City->setCurrentIndex(-1);
    E_PreTel->setText(col("Tax_PreTelCode").toString());
    E_TaxCode->setText(text("Tax_Code"));
    E_NationalCode->setText(text("National_Code"));
    // 5. The club: ticked for a member; the secrets opened by the parties' one routine.
    const QString club = col("G_RFIDCode").toString();
    // Ticking runs memberTicked(), which fills empty club boxes with proposals such as the party's
    // code, its mobile number or a generated password. The lines below overwrite these with the
    // stored values, so they must stay after the tick.
    Ch_Member->setChecked(!club.trimmed().isEmpty());
    E_RFIDCode->setText(club);
    TPartySecrets secrets;
    // Refused or unreadable: its text shown, the boxes stay empty; a save is refused the same way.
    TrySecretWork(objectName(), kMsgPartyDbError, [&] { secrets = ReadPartySecrets(editCode_); });
    E_RFIDPass->setText(secrets.G_RFIDPass);
    E_SitePass->setText(secrets.LoyaltySitePass);
    E_SMS->setText(col("G_SMSNumber").toString());
    E_Score->setText(col("LoyaltyScore").toString());
    E_Recommender->setText(col("RecommenderID").toString());
    L_RecommenderName->setText(text("RecommenderName"));
    // 6. A party with a balance, or whose balance could not be read, cannot be made
    // dormant here; the groups are filled all the same.
    const auto balance = ReadPartyBalance(editCode_, objectName());
    // A party that owes 500 and is owed 300 is locked if it is active. A dormant party with the
    // same figures is not locked here, so it can still be made active again. FormShow() reads the
    // flag later and sets the choice by it again.
    activeLocked_ = !balance || (balance->Bedeh - balance->Bestan != Currency() && Rg_Active->ItemIndex() == 1);
    Rg_Active->setEnabled(!activeLocked_);
    // 7. The advertising groups the party belongs to.
    QList<int> members;
    TryDatabase(objectName(), kMsgPartyDbError, [&] {
        db::StoredProc groups(&FDM1->MSConnection1);
        groups.SetStoredProcName(QStringLiteral("PartyAdvertisingGroups"));
        BindParams(groups, {{"Guy_Code", editCode_}});
        groups.Open();
        for (groups.First(); !groups.Eof(); groups.Next())
            members << groups.FieldByName(u"GG_ID").AsInteger();
    });
    // Sets or clears each tick, so marks left from an earlier filling do not remain.
    for (int i = 0; i < T_AdvGroups->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = T_AdvGroups->topLevelItem(i);
        it->setCheckState(0, members.contains(it->data(0, Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    return true;
}

// Collects the boxes into one record without checking them. Choices that were not made become 0,
// and texts are trimmed together at the end.
PartyEntry TFGuys_NE::Entry() const
{
    PartyEntry e;
    // In edit mode the code comes from editCode_. E_Code is on the hidden page then, and
    // FormShow() puts a suggestion for a new party into it.
    e.Guy_Code = IsEdit() ? editCode_ : E_Code->text();
    e.G_Name = E_Name->text();
    // No choice gives index -1, which is stored as 0.
    e.G_Kind = std::max(0, Rg_Kind->ItemIndex());
    // Retail applies to buyers alone: nature 0 with the second item gives "S". A seller or a party
    // of both natures gets "M" whatever the buyer kind shows.
    e.BuyerKind = e.G_Kind == 0 && Rg_BuyerKind->ItemIndex() == 1 ? QStringLiteral("S") : QStringLiteral("M");
    e.G_Credit = E_Credit->Value();
    e.BYPrice = E_BYPrice->Value();
    e.BYKind = Rg_BYKind->ItemIndex() == 1;
    e.G_Active = Rg_Active->ItemIndex() == 1;
    e.Addr = E_Addr->text();
    e.Tel = E_Tel->text();
    e.mobile = E_Mobile->text();
    e.Fax = E_Fax->text();
    e.Postal_Code = E_Postal->text();
    e.National_Code = E_NationalCode->text();
    e.Tax_Code = E_TaxCode->text();
    e.Office_name = E_OfficeName->text();
    e.Office_Adr = E_OfficeAdr->text();
    e.Office_Tel1 = E_OfficeTel1->text();
    e.Office_Tel2 = E_OfficeTel2->text();
    e.Mail = E_Mail->text();
    e.Web = E_Web->text();
    e.Note = M_Note->toPlainText();
    e.Print_Title = E_PrintTitle->text();
    e.G_Group = L_Group->HasChoice() ? L_Group->KeyValue().toInt() : 0;
    // An empty box converts to 0, the value for no region.
    e.G_Region = E_RegionCode->text().trimmed().toInt();
    e.PersonelCode = E_PersonelCode->text();
    e.GurantName = E_GName->text();
    e.GurantTel = E_GTel->text();
    e.GurantMobile = E_GMobile->text();
    e.GurantAddr = E_GAddr->text();
    e.GurantDesc = E_GDesc->text();
    e.G_RFIDCode = E_RFIDCode->text();
    e.G_RFIDPass = E_RFIDPass->text();
    e.LoyaltySitePass = E_SitePass->text();
    e.G_SMSNumber = E_SMS->text();
    e.RecommenderID = E_Recommender->text();
    e.Tax_GKind = Cb_TaxGKind->currentIndex() < 0 ? 0 : Cb_TaxGKind->currentData().toInt();
    e.Tax_Skind = Cb_TaxSKind->currentIndex() < 0 ? 0 : Cb_TaxSKind->currentData().toInt();
    e.Tax_OstanCode = L_Ostan->HasChoice() ? L_Ostan->KeyValue().toInt() : 0;
    e.Tax_CityCode = L_City->HasChoice() ? L_City->KeyValue().toInt() : 0;
    e.Tax_PreTelCode = E_PreTel->text();
    // The party or staff member the data was taken from is passed on for a new party alone;
    // TakeTemplateParty() does nothing in edit mode.
    if (!IsEdit()) {
        e.TemplateKind = TemplKind;
        e.TemplateCode = TemplCode;
    }
    for (int i = 0; i < T_AdvGroups->topLevelItemCount(); ++i)
        if (T_AdvGroups->topLevelItem(i)->checkState(0) == Qt::Checked)
            e.AdvertisingGroups << T_AdvGroups->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    e.Trim();
    return e;
}

// Looks in the TGuys look-up that is already open and does not ask the server. If it is closed,
// the answer is that the code was not found.
bool TFGuys_NE::lookupHasCode(const QString& code) const
{
    if (!FDM1 || !FDM1->TGuys.Active())
        return false;
    return FDM1->TGuys.Lookup(u"Guy_Code", {code}, u"Guy_Code").isValid();
}

// Returns the code of the first party whose name matches, or empty text when there is none or the
// look-up is closed. Both names are trimmed and folded with FarsiFold() before comparing. The code
// is returned, not just yes or no, so that an edit can tell the party itself from another with the
// same name.
QString TFGuys_NE::lookupCodeOfName(const QString& name) const
{
    if (!FDM1 || !FDM1->TGuys.Active())
        return {};
    db::Query& t = FDM1->TGuys;
    const QStringList names = t.FieldNames();
    // The column positions are found once, before the loop, so that each row is read by index.
    int nameCol = -1, codeCol = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(u"G_Name", Qt::CaseInsensitive) == 0)
            nameCol = i;
        else if (names[i].compare(u"Guy_Code", Qt::CaseInsensitive) == 0)
            codeCol = i;
    }
    if (nameCol < 0 || codeCol < 0)
        return {};
    const QString folded = db::FarsiFold(name.trimmed());
    for (int i = 0; i < t.AllRowCount(); ++i) {
        const auto r = t.AllRow(i);
        if (db::FarsiFold(r.value(nameCol).toString().trimmed()) == folded)
            return r.value(codeCol).toString().trimmed();
    }
    return {};
}

// Runs the checks in order and stops at the first that fails, showing its message and moving the
// focus to the box concerned. Some checks differ by mode: a new party's name must not be in the
// look-up at all, while an edited party may of course keep its own.
bool TFGuys_NE::ValidatePartyEntry()
{
    const QString code = E_Code->text().trimmed();
    const QString name = E_Name->text().trimmed();
    // A party's code never changes: the code checks are the creation's.
    if (!IsEdit() && code.isEmpty())
        return Refuse(E_Code, kGuysMsgNoCode);
    if (name.isEmpty())
        return Refuse(E_Name, kGuysMsgNoName);
    if (!IsEdit() && lookupHasCode(code)) {
        // The message ends with a free code as a suggestion. The typed one is selected, so that
        // typing replaces it.
        ShowMsg(kGuysMsgCodeTaken + SuggestPartyCode(objectName()));
        E_Code->setFocus();
        E_Code->selectAll();
        return false;
    }
    if (!IsEdit() && !lookupCodeOfName(name).isEmpty()) {
        ShowMsg(kGuysMsgNameTaken);
        E_Name->setFocus();
        E_Name->selectAll();
        return false;
    }
    // The debtor is chosen for the user, yet the save is still refused, so that the side is seen
    // before the next try. The missing nature below is handled the same way.
    if (E_BYPrice->Value() > Currency() && Rg_BYKind->ItemIndex() < 0) {
        ShowMsg(kGuysMsgNoSide);
        Rg_BYKind->SetItemIndex(0);
        Rg_BYKind->Button(0)->setFocus();
        return false;
    }
    if (Rg_Kind->ItemIndex() < 0) {
        ShowMsg(kGuysMsgNoNature);
        Rg_Kind->SetItemIndex(0);
        Rg_Kind->Button(0)->setFocus();
        return false;
    }
    if (!IsEdit()) {
        bool whole = false;
        // Text that is not entirely a whole number, such as "12-3", leaves whole false and is
        // refused.
        const qlonglong n = code.toLongLong(&whole);
        if (!whole || n < 0)
            return Refuse(E_Code, kGuysMsgCodeNotNumber);
        if (n >= 99999)
            return Refuse(E_Code, kGuysMsgCodeTooBig);
    }
    if (IsEdit()) {
        const QString other = lookupCodeOfName(name);
        // The look-up finds the party itself under an unchanged name. Editing party 120, the
        // answer "120" is accepted, and "87" means another party has the name.
        if (!other.isEmpty() && other != editCode_) {
            ShowMsg(kGuysMsgNameExists);
            E_Name->clear();
            E_Name->setFocus();
            return false;
        }
    }
    if (Ch_Member->isChecked() && E_RFIDCode->text().trimmed().isEmpty()) {
        ShowMsg(kGuysMsgNoClubCode);
        focusTab(Tb_Club, E_RFIDCode);
        return false;
    }
    if (Cb_TaxGKind->currentIndex() < 0) {
        ShowMsg(kGuysMsgNoTaxKind);
        focusTab(Tb_Tax, Cb_TaxGKind);
        Cb_TaxGKind->showPopup();
        return false;
    }
    // The economic code may stay empty for a final consumer in either list, kind 5 or dealings 8.
    // The star in build() follows the same rule.
    if (Cb_TaxGKind->currentData().toInt() != 5 && E_TaxCode->text().trimmed().isEmpty()
        && !(Cb_TaxSKind->currentIndex() >= 0 && Cb_TaxSKind->currentData().toInt() == 8)) {
        ShowMsg(kGuysMsgNoEconomicCode);
        focusTab(Tb_Tax, E_TaxCode);
        return false;
    }
    // Once the next fiscal year has been created, this refuses every save, in edit mode too.
    if (YearStateFlags & kYearNextCreated) {
        ShowMsg(kGuysMsgNextYear);
        return false;
    }
    return true;
}

// In consecutive mode the party is stored right here and the answer is false even after success,
// because the dialog stays open for the next party. In the other modes true lets the dialog close,
// and EditPartyDialog() does the storing.
bool TFGuys_NE::Validate()
{
    if (!ValidatePartyEntry())
        return false;
    if (!CreateGuysContinuous)
        return true;
    confirmConsecutive();
    return false;
}

// Stores the entry and acts on the status. 1 means stored: the code is kept in LastStored, which
// EditPartyDialog() returns later, and the boxes are prepared for the next party. -5, -4 and -3
// lead to the club code, the name and the code. -2 and -1 close the dialog.
void TFGuys_NE::confirmConsecutive()
{
    const PartyEntry e = Entry();
    const int status = CreateParty(e, objectName());
    switch (status) {
    case 1:
        LastStored = e.Guy_Code;
        ClearForNextParty();
        break;
    case -5: focusTab(Tb_Club, E_RFIDCode); break;
    case -4: E_Name->setFocus(); break;
    case -3: E_Code->setFocus(); break;
    case -2:
    case -1: done(mrCancel); break;
    default: break;   // shown; the entries stay
    }
}

// Empties the boxes that belong to one person and suggests the next code. Choices not touched
// here, such as the nature and the two tax lists, stay as they are for the next party.
void TFGuys_NE::ClearForNextParty()
{
    for (QLineEdit* e : {E_Code, E_Name, E_TaxCode, E_NationalCode, E_Mobile, E_Postal, E_Tel, E_Addr, E_OfficeAdr,
                         E_OfficeName, E_PrintTitle, E_Fax, E_OfficeTel1, E_OfficeTel2, static_cast<QLineEdit*>(E_Web),
                         static_cast<QLineEdit*>(E_Mail), static_cast<QLineEdit*>(E_RFIDCode),
                         static_cast<QLineEdit*>(E_SitePass), E_Recommender, E_Score, E_SMS, E_GName, E_GTel, E_GMobile,
                         E_GAddr, E_GDesc})
        e->clear();
    L_RecommenderName->clear();
    E_Credit->SetValue(Currency());
    E_BYPrice->SetValue(Currency());
    E_Code->setText(SuggestPartyCode(objectName()));
    // The next member's code is proposed only for a member: a code in the box is stored.
    if (Ch_Member->isChecked())
        E_RFIDCode->setText(E_Code->text());
    for (int i = 0; i < T_AdvGroups->topLevelItemCount(); ++i)
        T_AdvGroups->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    E_Name->setFocus();
}

// Only a buyer has a buyer kind. For the other natures the choice is disabled and put back to its
// first item, so no retail mark is left behind.
void TFGuys_NE::natureChosen()
{
    const bool buyer = Rg_Kind->ItemIndex() == 0;
    Rg_BuyerKind->setEnabled(buyer);
    if (!buyer)
        Rg_BuyerKind->SetItemIndex(0);
}

// Runs when the box is toggled, and is also called after code changes the box or its enabled
// state. Unticking drops the amount and side at once, so Entry() then stores a zero opening.
void TFGuys_NE::balanceTicked()
{
    // The amount takes input only while the box itself may be ticked (the first year, or a
    // party listed for an opening balance in any year).
    if (!Ch_Balance->isChecked()) {
        E_BYPrice->SetValue(Currency());
        Rg_BYKind->SetItemIndex(-1);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{E_BYPrice, L_BYPrice, Rg_BYKind})
        w->setEnabled(Ch_Balance->isChecked() && Ch_Balance->isEnabled());
}

// Proposes values for a new member and clears the club code, site password and SMS number when the
// tick is removed. An empty club code is what marks a party as no member when it is loaded again.
void TFGuys_NE::memberTicked()
{
    const bool on = Ch_Member->isChecked();
    P_Club->setEnabled(on);
    if (!on) {
        E_RFIDCode->clear();
        E_SitePass->clear();
        E_SMS->clear();
        return;
    }
    // During the filling the dialog is not yet shown, and the focus is left alone then.
    if (isVisible())
        E_RFIDCode->setFocus();
    // Just the empty boxes are filled, so anything typed or loaded stays. An edited party's code
    // is in E_ModCode, a new one's in E_Code.
    if (E_RFIDCode->text().trimmed().isEmpty())
        E_RFIDCode->setText(IsEdit() ? E_ModCode->text() : E_Code->text());
    if (E_SitePass->text().trimmed().isEmpty() && FDM1 && FDM1->MyCreditCard)
        E_SitePass->setText(TCard::GetRandomstring(9));
    if (E_SMS->text().trimmed().isEmpty())
        E_SMS->setText(E_Mobile->text());
}

void TFGuys_NE::printTitleUp()
{
    static const QString kSalutations[] = {QStringLiteral("جناب آقاي "), QStringLiteral("سرکارخانم "),
                                           QStringLiteral("مديريت محترم ")};
    // The counter runs 1, 2, 3 and back to 1: from 0 it becomes 1, and from 3 it is 3 % 3 + 1 = 1.
    // Each press rebuilds the whole title from the salutation and the name, so a title typed by
    // hand is replaced.
    NumOfKeyUp = NumOfKeyUp % 3 + 1;
    E_PrintTitle->setText(kSalutations[NumOfKeyUp - 1] + E_Name->text());
    E_PrintTitle->end(false);
}

// Fills a new party from a shareholder or staff member picked in a list. Closing the list without
// a choice changes nothing. TemplKind and TemplCode remember the source, and Entry() passes them
// on with the new party.
void TFGuys_NE::TakeTemplateParty()
{
    if (IsEdit())
        return;
    const auto t = PickTemplateParty(this, TPL_Saham | TPL_Personnel);
    if (!t)
        return;
    QPalette p = E_Name->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));   // the information colour
    E_Name->setPalette(p);
    TemplKind = t->kind;
    TemplCode = t->code;
    QString name = t->name;
    if (name.contains(kRightToLeftMark))
        name.chop(1);
    E_Name->setText(name);
    E_Mobile->setText(t->mobile);
    E_Tel->setText(t->tel);
    E_Addr->setText(t->addr);
    E_NationalCode->setText(t->nationalCode);
    // For staff the salary rate becomes the credit limit; when it is empty the limit is left as it
    // was.
    if (TemplKind == u"PERSONNEL" && !t->salaryRate.isEmpty())
        E_Credit->SetValue(Currency::FromString(t->salaryRate));  // a staff member's credit
    E_Name->setFocus();
}

// Forgets the source chosen by TakeTemplateParty() and empties the person's boxes, so that the
// next save carries no template. The default palette takes the colour off the name box.
void TFGuys_NE::ResetTemplateParty()
{
    if (IsEdit())
        return;
    TemplKind.clear();
    TemplCode.clear();
    E_Name->setPalette(QPalette());
    for (QLineEdit* e : {E_Name, E_NationalCode, E_Mobile, E_Tel, E_Addr, E_OfficeName, E_PrintTitle})
        e->clear();
    E_Code->setFocus();
}

void TFGuys_NE::ChooseRegion()
{
    // Leaving the region list without a choice keeps the present region. The two boxes are set
    // together, as the code is stored and the name is just shown.
    if (const auto r = FindRegion(this)) {
        E_RegionCode->setText(QString::number(r->GR_Id));
        E_RegionName->setText(r->GR_Name.trimmed());
    }
}

void TFGuys_NE::ClearRegion()
{
    E_RegionCode->clear();
    E_RegionName->clear();
}

// Asks the tax service about the code in the box and shows its answer. No box is changed by it.
// Without FDM0 the address, port and database name are passed as empty text.
void TFGuys_NE::AskEconomicCode()
{
    net::TTaxMmemory tax(FDM0 ? FDM0->VoskTaxServiceURL : QString(), FDM0 ? FDM0->VoskTaxServicePort : QString(),
                         FDM0 ? FDM0->AcitveDbName : QString());
    QString text;
    // The override cursor is a stack in Qt, so each set needs its restore. It is restored before
    // the message, which would otherwise appear under the wait cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    tax.GetEconomicinformation(E_TaxCode->text(), text);
    QGuiApplication::restoreOverrideCursor();
    ShowMsg(text);  // the answer in the information box, even when empty
}

void TFGuys_NE::PrintMemberCard()
{
    if (!FDM1)
        return;
    const QString file = FDM1->CreateSelectReport(QStringLiteral("RepPass"));
    // An empty name means no report was selected, and nothing is printed then.
    if (file.isEmpty() || !FDM1->LoadReport(file))
        return;
    // The texts have to be in the loaded report before it is shown.
    FillMemberCard(FDM1->frxReport1);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// An object that the report layout does not have is passed over, so a layout may leave either one
// out.
void TFGuys_NE::FillMemberCard(report::Report& r) const
{
    if (auto* m = r.FindObject<report::TextObject>(QStringLiteral("MCode")))
        m->text = E_SitePass->text();
    if (auto* m = r.FindObject<report::TextObject>(QStringLiteral("MPass")))
        m->text = E_RFIDCode->text();
}

// Disabling Body makes the panel behave as modal within the dialog: the boxes behind it take
// neither keys nor clicks until CloseIntroducers(). Body is found by the object name given in
// build(), so the name must stay the same in all three places.
void TFGuys_NE::ShowIntroducers()
{
    centreIntroducers();
    findChild<QWidget*>(QStringLiteral("Body"))->setEnabled(false);
    P_Intro->show();
    P_Intro->raise();
    E_IntroName->setFocus();
}

void TFGuys_NE::CloseIntroducers()
{
    P_Intro->hide();
    // Body has to be enabled again before the focus is set, because a box in a disabled parent
    // cannot take it.
    findChild<QWidget*>(QStringLiteral("Body"))->setEnabled(true);
    E_Recommender->setFocus();
}

void TFGuys_NE::ChooseIntroducer()
{
    // This covers a list that could not be opened, one the filter has emptied, and one with no
    // current record. The panel stays open in each case.
    if (!MSIntro.Active() || MSIntro.IsEmpty() || MSIntro.RecNo() == 0) {
        ShowMsg(kGuysMsgNoIntroducer);
        return;
    }
    E_Recommender->setText(MSIntro.FieldByName(u"Guy_Code").AsString().trimmed());
    L_RecommenderName->setText(MSIntro.FieldByName(u"G_Name").AsString().trimmed());
    CloseIntroducers();
}

// Runs at each change of either search box. A row must match both patterns, and an empty box puts
// no condition on the rows. With both empty the filter is removed.
void TFGuys_NE::filterIntroducers()
{
    if (!MSIntro.Active())
        return;
    const QString name = E_IntroName->text().trimmed();
    const QString code = E_IntroCode->text().trimmed();
    // The filter is switched off while its function is exchanged and switched on again at the end,
    // so that the rows are judged by the new patterns.
    MSIntro.SetFiltered(false);
    if (name.isEmpty() && code.isEmpty()) {
        MSIntro.OnFilterRecord = nullptr;
        return;
    }
    const QString np = name.isEmpty() ? QString() : u'*' + MakeSearchPattern(name) + u'*';
    const QString cp = code.isEmpty() ? QString() : u'*' + MakeSearchPattern(code) + u'*';
    // The patterns are captured by value, since the filter goes on being called after this method
    // has returned.
    MSIntro.OnFilterRecord = [np, cp](db::DataSet& d) {
        return (np.isEmpty() || MatchesSearchPattern(d.FieldByName(u"G_Name").AsString(), np))
            && (cp.isEmpty() || MatchesSearchPattern(d.FieldByName(u"Guy_Code").AsString(), cp));
    };
    MSIntro.SetFiltered(true);
}

void TFGuys_NE::centreIntroducers()
{
    // The panel keeps 20 pixels free in a small dialog. In one of 800 by 600 it is 560 by 380 at
    // (120, 110); in one of 400 by 300 it shrinks to 380 by 280 at (10, 10).
    const QSize s(std::min(560, width() - 20), std::min(380, height() - 20));
    P_Intro->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

void TFGuys_NE::focusTab(QWidget* tab, QWidget* box)
{
    // The page is turned first, because a box on a page out of sight cannot take the focus yet. A
    // null box just turns the page.
    Tabs->setCurrentWidget(tab);
    if (box)
        box->setFocus();
}

// Builds the Tab order from where the widgets lie on screen: top to bottom, and from right to left
// within a line. Each container is followed by its own children before its next neighbour. It
// reads real geometry, so the layout must have been activated, as FormShow() does.
void TFGuys_NE::OrderTabsRightToLeft(QWidget* container)
{
    QList<QWidget*> chain;
    std::function<void(QWidget*)> collect = [&](QWidget* parent) {
        QList<QWidget*> kids;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
                kids << w;
        // A stable sort keeps widgets with the same top in the order they were created.
        std::stable_sort(kids.begin(), kids.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        // One line: tops closer than half the lower box; right to left along it.
        for (int i = 0; i < kids.size();) {
            int j = i + 1;
            // Each top is compared with the first box of the line, not with its neighbour, so a
            // slowly falling row cannot grow without end. With boxes 24 high the limit is 12: tops
            // of 100 and 108 share a line, 100 and 112 do not. The limit is at least 4 pixels for
            // very flat widgets.
            while (j < kids.size() && kids[j]->y() - kids[i]->y() < std::max(4, std::min(kids[i]->height(), kids[j]->height()) / 2))
                ++j;
            std::stable_sort(kids.begin() + i, kids.begin() + j,
                             [](QWidget* a, QWidget* b) { return a->geometry().right() > b->geometry().right(); });
            i = j;
        }
        for (QWidget* w : kids) {
            if (w->focusPolicy() & Qt::TabFocus)
                chain << w;
            collect(w);
        }
    };
    collect(container);
    // Qt sets the order pair by pair, so each widget is linked to the one after it.
    for (int i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

// Brings the dialog to its starting state: no template, the first tab, a suggested code and the
// focus on the name. What AssignValueToNE() loaded stays, since openLists() does nothing once the
// lists are open.
void TFGuys_NE::FormShow()
{
    TemplKind.clear();
    TemplCode.clear();
    Tabs->setCurrentWidget(Tb_Other);
    // The choice is open in edit mode alone, and there only if neither the filling nor
    // LockActiveChoice() has locked it.
    Rg_Active->setEnabled(IsEdit() && !activeLocked_);
    if (FDM1)
        E_Code->setText(SuggestPartyCode(objectName()));
    openLists();
    // Positions must be final before the Tab order is worked out from them.
    if (layout())
        layout()->activate();
    OrderTabsRightToLeft(this);
    Rg_BuyerKind->setEnabled(Rg_Kind->ItemIndex() == 0);
    E_Name->setFocus();
}

void TFGuys_NE::resizeEvent(QResizeEvent* e)
{
    TEditDialog::resizeEvent(e);
    if (P_Intro->isVisible())
        centreIntroducers();
}

// Runs the box's step in the Enter chain, or moves to the next widget in the Tab order when it has
// none.
void TFGuys_NE::EnterFrom(QWidget* box)
{
    if (auto it = enter_.find(box); it != enter_.end())
        (*it)();
    else
        focusNextChild();
}

// Keys that work anywhere in the dialog; true means the key is used up. It is called from the
// event filter for keys sent to a box and from keyPressEvent() for those that reach the dialog
// itself.
bool TFGuys_NE::dialogKey(QKeyEvent* k)
{
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    if (ctrl && k->key() >= Qt::Key_1 && k->key() <= Qt::Key_6) {
        switch (k->key()) {
        case Qt::Key_1: focusTab(Tb_Other, E_OfficeName); break;
        case Qt::Key_2: focusTab(Tb_Region, nullptr); break;
        case Qt::Key_3: focusTab(Tb_Gurant, E_GName); break;
        case Qt::Key_4: focusTab(Tb_Club, P_Club->isEnabled() ? E_RFIDCode : nullptr); break;
        case Qt::Key_5:
            focusTab(Tb_Tax, Cb_TaxGKind);
            Cb_TaxGKind->showPopup();
            break;
        case Qt::Key_6: focusTab(Tb_Adv, nullptr); break;
        }
        return true;
    }
    if (ctrl && k->key() == Qt::Key_S) {
        Confirm();
        return true;
    }
    // In edit mode F5 and F6 are not taken here and go on as ordinary keys.
    if (k->modifiers() == Qt::NoModifier && !IsEdit() && (k->key() == Qt::Key_F5 || k->key() == Qt::Key_F6)) {
        k->key() == Qt::Key_F5 ? ResetTemplateParty() : TakeTemplateParty();
        return true;
    }
    // Escape first closes the introducer panel if it is open. Otherwise it leaves with mrAbort,
    // which makes done() ask when a name has been entered.
    if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
        if (P_Intro->isVisible())
            CloseIntroducers();
        else
            done(mrAbort);
        return true;
    }
    return false;
}

// Handles clicks on the two hint labels and then sorts key presses from the narrowest case to the
// widest: the introducer panel, the dialog's keys, the special keys of single boxes, and last the
// Enter chain. Returning true keeps the key from the box.
bool TFGuys_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == L_F5 || o == L_F6)) {
        o == L_F5 ? ResetTemplateParty() : TakeTemplateParty();
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return TEditDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    auto* w = qobject_cast<QWidget*>(o);
    // Popups such as the list of a combo box are windows of their own, and their keys are left to
    // them.
    if (!w || w->window() != this)
        return TEditDialog::eventFilter(o, e);
    // The introducer panel's own keys.
    if (P_Intro->isVisible() && P_Intro->isAncestorOf(w)) {
        const int key = k->key();
        if (w == E_IntroName) {
            if (isEnterKey(k)) { G_Intro->setFocus(); return true; }
            if (key == Qt::Key_Delete) { E_IntroName->clear(); return true; }
            if (key == Qt::Key_Down) { E_IntroCode->setFocus(); return true; }
        } else if (w == E_IntroCode) {
            if (isEnterKey(k) || key == Qt::Key_Down) { G_Intro->setFocus(); return true; }
            if (key == Qt::Key_Delete) { E_IntroCode->clear(); return true; }
            if (key == Qt::Key_Up) { E_IntroName->setFocus(); return true; }
        } else if (w == G_Intro || G_Intro->isAncestorOf(w)) {
            if (isEnterKey(k)) { ChooseIntroducer(); return true; }
            if (key == Qt::Key_F6) { E_IntroName->setFocus(); return true; }
        }
        if (key == Qt::Key_Escape) {
            CloseIntroducers();
            return true;
        }
        return TEditDialog::eventFilter(o, e);
    }
    if (dialogKey(k))
        return true;
    // "-" is not typed into the opening amount; "+" makes it thousands.
    if (w == E_BYPrice) {
        if (k->text() == u"-")
            return true;
        if (k->text() == u"+") {
            // An amount of 250 becomes 250000. Returning true keeps the "+" itself out of the box.
            E_BYPrice->SetValue(E_BYPrice->Value() * qint64(1000));
            return true;
        }
    }
    if (w == E_PrintTitle && k->key() == Qt::Key_Up && k->modifiers() == Qt::NoModifier) {
        printTitleUp();
        return true;
    }
    // A lookup with its list open takes its own Enter.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view()->isVisible())
        return TEditDialog::eventFilter(o, e);
    const bool tab = k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier && tabToo_.contains(w);
    // A box without an entry in the chain gets its key as usual.
    if ((isEnterKey(k) || tab) && enter_.contains(w)) {
        enter_[w]();
        return true;
    }
    return TEditDialog::eventFilter(o, e);
}

void TFGuys_NE::keyPressEvent(QKeyEvent* e)
{
    if (dialogKey(e))
        return;
    TEditDialog::keyPressEvent(e);
}

// The question is asked for mrAbort alone, and only if a name has been entered. Answering no
// returns without closing. Other results, such as mrCancel from the button, close at once.
void TFGuys_NE::done(int r)
{
    if (r == mrAbort && !E_Name->text().trimmed().isEmpty() && !AskYesNo(kGuysMsgAskLeave))
        return;
    QDialog::done(r);
}

// Runs the editor as a modal dialog and returns the code of the stored party, or empty text when
// nothing was stored. In consecutive mode it returns the last party stored before the dialog was
// closed. An edit without a code returns at once without showing the dialog.
QString EditPartyDialog(QWidget* owner, TPartyEditMode mode, const QString& code)
{
    TFGuys_NE dlg(owner, {mode, code});
    if (mode == TPartyEditMode::Edit && code.trimmed().isEmpty())
        return {};
    // One dialog object serves every round, so a refused save brings the boxes back as they were
    // filled. The loop ends by a successful store or by leaving the dialog.
    for (;;) {
        if (ui::ExecModal(dlg) != mrOk)
            return mode == TPartyEditMode::Consecutive ? dlg.LastStored : QString();
        const PartyEntry e = dlg.Entry();
        if (mode == TPartyEditMode::Edit) {
            if (UpdateParty(code, e, dlg.objectName()) > 0)
                return code.trimmed();
        } else if (CreateParty(e, dlg.objectName()) == 1) {
            return e.Guy_Code;
        }
        // Refused: the entries stay and the dialog comes again.
    }
}

// The flag is set along with the box because FormShow() sets the box again from activeLocked_;
// disabling the box alone would be undone when the dialog is shown.
void TFGuys_NE::LockActiveChoice()
{
    activeLocked_ = true;
    Rg_Active->setEnabled(false);
}

void RegisterPartyEditor()
{
    RegisterScreen<TFGuys_NE, TPartyEditorOpen>(QStringLiteral("TFGuys_NE"),
                                                std::initializer_list<std::pair<const char*, TPartyEditorOpen>>{});
    // What the party list and the counter-party picker ask of the editor they make through
    // the registry (parties/UParties.h).
    TPartyEditorPeer& peer = PartyEditorPeer();
    // The hooks receive a plain QDialog and cast it without a check, so they may be given only a
    // TFGuys_NE, as registered above.
    peer.prepare = [](QDialog& d, TPartyEditorMode m) {
        static_cast<TFGuys_NE&>(d).SetMode(m == TPartyEditorMode::Edit         ? TPartyEditMode::Edit
                                           : m == TPartyEditorMode::Continuous ? TPartyEditMode::Consecutive
                                                                               : TPartyEditMode::Create);
    };
    peer.fillForEdit = [](QDialog& d, const QString& code, const TPartyEditFill& fill) {
        auto& e = static_cast<TFGuys_NE&>(d);
        // The editor's own filling reads the look-up again and locks the nature of a party
        // whose accounts carry lines; the opener's rules come on top.
        e.AssignValueToNE(code);
        // The opener's rules can only tighten: a nature that the filling has locked stays locked
        // when natureLocked is false. They must follow AssignValueToNE(), which sets the enabled
        // state of the nature itself.
        if (fill.natureLocked)
            e.Rg_Kind->setEnabled(false);
        if (fill.hideOpening)
            for (QWidget* w : std::initializer_list<QWidget*>{e.L_BYPrice, e.E_BYPrice, e.Rg_BYKind})
                w->hide();
        // Stricter than the editor's own rule. A dormant party that owes 500 and is owed 300 keeps
        // an open choice in AssignValueToNE(), but is locked here. A balance that could not be
        // read locks it as well.
        if (fill.activeLockedByAnyBalance) {
            const auto b = ReadPartyBalance(code, e.objectName());
            if (!b || b->Bedeh != b->Bestan)
                e.LockActiveChoice();
        }
    };
    peer.entry = [](const QDialog& d) { return static_cast<const TFGuys_NE&>(d).Entry(); };
}
