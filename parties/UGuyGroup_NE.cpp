/*
 * Builds the dialog that enters or edits a price group or one of its formula rows: name, scope,
 * formula and rounding after the calculation. Load turns a record into an entry for Preset, which
 * fills the widgets and locks what the given use may not change; Validate checks the input, and
 * Store writes it back under the field names that use needs. The formula's code text is kept in
 * E_Formul and its readable text in the member formula, and the buttons change both together
 * through setFormula. Validate has to run before Store, because it puts the outer pair back around
 * the formula. Codes given before the dialog is shown wait in pendingGroup_ and pendingSection_
 * until FormShow has opened the lists.
 */
#include "parties/UGuyGroup_NE.h"
#include "core/UMasterLookups.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "parties/UPickPanel.h"
#include "parties/UPriceFormula.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/GridCells.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("F_GuyGroup_NE");
const QString kMsgNoName = QStringLiteral("لطفا نام گروه مورد نظر را وارد كنيد ");
const QString kMsgNoKala = QStringLiteral("لطفا کالای مورد نظر خود را انتخاب کنید");
const QString kMsgNoGroup = QStringLiteral("لطفا گروه و بخش مورد نظر خود را انتخاب نمایید.");
const QString kMsgNoFormula = QStringLiteral("هيچ فرمولي براي ثبت وجود ندارد.");
const QString kMsgBadFormula = QStringLiteral("در وارد كردن فرمول دقت كنيد . فرمول صحيح نمي باشد");
const QString kMsgBadSelection = QStringLiteral("بخش انتخابي صحيح نمي باشد");
const QString kMsgBadDeletion = QStringLiteral("بخش انتخابي براي حذف صحيح نمي باشد");

// The two help panels' lines; a line of formulas reads left to right.
QStringList percentHelp()
{
    // The last line defines the operator the two formulas above it rely on: with a price of 2000,
    // 2000 % 10 is 2000 * 10 / 100 = 200, so both ways of writing the 10 percent rise give 2200.
    return {QStringLiteral("براي اضافه کردن 10 درصد به قيمت خريد هر کالا :"),
            QStringLiteral("قيمت خريد هر كالا + ( قيمت خريد هر كالا * 10 / 100 )"), QStringLiteral("يا"),
            QStringLiteral("قيمت خريد هر كالا + ( قيمت خريد هر كالا % 10 )"), QStringLiteral("a % b = a * b / 100")};
}

QStringList roundHelp()
{
    // A negative n rounds to the left of the point and a positive one to the right: 154561 at -3
    // gives 155000, 150.754 at 1 gives 150.800. The sample near the end shows how rounding looks
    // inside a stored formula, where $0 rounds to a whole number.
    return {QStringLiteral("رند کردن با تابع Round(x, n) :"),
            QStringLiteral("تعداد رقم منفي (علامت منفی) قسمت صحيح عدد را رند مي کند و تعداد رقم مثبت قسمت اعشار آن را."),
            QStringLiteral("Round(150.754,-1) = 150        Round(154561,-3) = 155000"),
            QStringLiteral("Round(150.754,-2) = 200        Round(154561,-4) = 150000"),
            QStringLiteral("Round(150.754,-3) = 0            Round(154561,-5) = 200000"),
            QStringLiteral("Round(150.754,0) = 151          Round(154561,-6) = 0"),
            QStringLiteral("Round(150.754,1) = 150.800"),
            QStringLiteral("Round(150.754,2) = 150.750"),
            QStringLiteral("مثال :"),
            QStringLiteral("(({PFO2}%1.6)$0)"),
            QStringLiteral("يعني 1.6 درصد قيمت فروش دوم هر كالا، رند شده به عدد صحيح")};
}

// 0x0590 is where the right-to-left scripts begin in Unicode, so digits and brackets count as
// Latin too: "(({PFO2}%1.6)$0)" is laid out left to right, a line that opens with a Persian letter
// is not. An empty line gives false.
bool startsLatin(const QString& line) { return !line.isEmpty() && line.front().unicode() < 0x0590; }

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; both have to count.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

TF_GuyGroup_NE::TF_GuyGroup_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("F_GuyGroup_NE"));
    setWindowTitle(QStringLiteral("ايجاد گروه اشخاص و شركت ها"));
    for (db::Query* q : {&MSGroup, &MSItem})
        q->SetConnection(&FDM1->MSConnection1);
    // The queries and the goods procedure only get their connection and text here. They are opened
    // in FormShow, where the user's goods visibility is bound as well.
    MSKala.SetConnection(&FDM1->MSConnection1);
    lookups::GoodsGroups(MSGroup);
    lookups::GoodsSections(MSItem);
    MSKala.SetStoredProcName(QStringLiteral("UserActiveGoodsChoices"));

    auto* root = new QVBoxLayout(this);
    root->setSpacing(4);

    // Name and description.
    auto* head = new QGridLayout;
    EG_Name = ui::Named(new QLineEdit(this), "EG_Name");
    EG_Name->setMaxLength(240);
    E_Desc = ui::Named(new QLineEdit(this), "E_Desc");
    E_Desc->setMaxLength(240);
    ui::CaptionCells(head, this, 0, 0,
                     {{QStringLiteral("نام گروه :"), EG_Name},
                      {QStringLiteral("شرح :"), E_Desc}});
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    root->addLayout(head);

    // The scope and the formula.
    Panel4 = ui::Named(new QWidget(this), "Panel4");
    // A plain child widget does not paint its palette's window colour unless this is on, and
    // Preset uses that colour to mark the area as locked.
    Panel4->setAutoFillBackground(true);
    auto* area = new QVBoxLayout(Panel4);
    area->setContentsMargins(0, 0, 0, 0);

    auto* scope = new QGroupBox(QStringLiteral("نوع فرمول"), Panel4);
    auto* sg = new QGridLayout(scope);
    RZ_All = ui::Named(new QRadioButton(QStringLiteral("همه کالاها"), scope), "RZ_All");
    Rz_Kala = ui::Named(new QRadioButton(QStringLiteral("يک کالاي خاص"), scope), "Rz_Kala");
    Rz_GI = ui::Named(new QRadioButton(QStringLiteral("گروه و بخش کالا"), scope), "Rz_GI");
    auto* scopes = new QButtonGroup(this);
    for (QRadioButton* r : {RZ_All, Rz_Kala, Rz_GI})
        scopes->addButton(r);
    // Set before the toggled signals are connected, so scopeChanged does not hear of it; the
    // constructor calls it by hand at its end.
    RZ_All->setChecked(true);
    Cx_KCode = ui::Named(new QLineEdit(scope), "Cx_KCode");
    Cx_KCode->setReadOnly(true);
    Cx_KCode->setLayoutDirection(Qt::LeftToRight);
    Cx_KCode->setFixedWidth(110);
    BE_Kala = ui::Named(new QLineEdit(scope), "BE_Kala");
    BE_Kala->setReadOnly(true);
    B_KalaPick = ui::Named(new QToolButton(scope), "B_KalaPick");
    B_KalaPick->setText(QStringLiteral("+"));
    B_KalaPick->setToolTip(QStringLiteral("انتخاب کالا"));
    CxGroup = ui::Named(new ui::LookupBox(scope), "CxGroup");
    CxGroup->SetClearable(true);
    CxItem = ui::Named(new ui::LookupBox(scope), "CxItem");
    CxItem->SetClearable(true);
    // All goods and one goods item on the first row, a goods group and section on the second.
    sg->addWidget(RZ_All, 0, 0);
    sg->addWidget(Rz_Kala, 0, 1);
    ui::CaptionCells(sg, scope, 0, 2,
                     {{QStringLiteral("کد کالا :"), Cx_KCode},
                      {QStringLiteral("نام کالا :"), BE_Kala}});
    sg->addWidget(B_KalaPick, 0, 6);
    sg->addWidget(Rz_GI, 1, 1);
    ui::CaptionCells(sg, scope, 1, 2, {{QStringLiteral("گروه کالا :"), CxGroup}});
    sg->addWidget(new QLabel(QStringLiteral("بخش کالا :"), scope), 1, 4);
    sg->addWidget(CxItem, 1, 5, 1, 2);
    sg->setColumnStretch(5, 1);
    area->addWidget(scope);

    auto* pads = new QHBoxLayout;
    // The prices and the operators.
    auto* prices = new QGroupBox(QStringLiteral("اجزاي فرمول"), Panel4);
    auto* pg = new QGridLayout(prices);
    // Two buttons a row, with the operators fixed on row 4 below: rows 0 to 3 hold eight tokens,
    // and a ninth would land on the operators' row unless that row and the next are moved down.
    for (int i = 0; i < pricef::kTokenCount; ++i) {
        B_Tokens[i] = ui::PlainButton(prices, QString::fromUtf8(pricef::kTokens[i].caption), "B_Token");
        // Replaces the name shared by the token buttons with a numbered one, so that each can be
        // found by its index in pricef::kTokens.
        B_Tokens[i]->setObjectName(QStringLiteral("B_Token%1").arg(i));
        B_Tokens[i]->setToolTip(QStringLiteral("درج در فرمول"));
        pg->addWidget(B_Tokens[i], i / 2, i % 2);
        connect(B_Tokens[i], &QPushButton::clicked, this, [this, i] { InsertToken(i); });
    }
    auto* ops = new QHBoxLayout;
    B_Plus = ui::PlainButton(prices, QStringLiteral("+"), "B_Plus");
    B_Minus = ui::PlainButton(prices, QStringLiteral("-"), "B_Minus");
    B_Times = ui::PlainButton(prices, QStringLiteral("*"), "B_Times");
    B_Divide = ui::PlainButton(prices, QStringLiteral("/"), "B_Divide");
    B_Percent = ui::PlainButton(prices, QStringLiteral("%"), "B_Percent");
    for (auto [b, op] : {std::pair{B_Plus, u'+'}, std::pair{B_Minus, u'-'}, std::pair{B_Times, u'*'},
                         std::pair{B_Divide, u'/'}, std::pair{B_Percent, u'%'}}) {
        b->setFixedWidth(34);
        ops->addWidget(b);
        // The lambda takes this copy because a structured binding cannot be captured portably
        // before C++20.
        const QChar c(op);
        connect(b, &QPushButton::clicked, this, [this, c] { InsertOperator(c); });
    }
    B_PercentHelp = ui::PlainButton(prices, QStringLiteral("راهنمای استفاده از درصد"), "B_PercentHelp");
    ops->addWidget(B_PercentHelp);
    ops->addStretch();
    pg->addLayout(ops, 4, 0, 1, 2);
    auto* edits = new QHBoxLayout;
    B_Enclose = ui::PlainButton(prices, QStringLiteral("محصور کردن عبارت در پرانتز"), "B_Enclose");
    B_DeleteSelection = ui::PlainButton(prices, QStringLiteral("حذف  بخش انتخاب شده"), "B_DeleteSelection");
    B_DeleteFormula = ui::PlainButton(prices, QStringLiteral("حذف فرمول"), "B_DeleteFormula");
    for (QPushButton* b : {B_Enclose, B_DeleteSelection, B_DeleteFormula})
        edits->addWidget(b);
    pg->addLayout(edits, 5, 0, 1, 2);
    pads->addWidget(prices, 3);

    // The number pad and the ROUND panel.
    auto* side = new QVBoxLayout;
    auto* numbers = new QGroupBox(QStringLiteral("عدد"), Panel4);
    auto* ng = new QGridLayout(numbers);
    E_Number = ui::Named(new QLineEdit(numbers), "E_Number");
    E_Number->setLayoutDirection(Qt::LeftToRight);
    // Typing is held to digits and the point. The pad below sets the text itself, and its keys add
    // only the same characters.
    E_Number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), E_Number));
    ng->addWidget(E_Number, 0, 0, 1, 3);
    // Two rows of six keys.
    const char* keys[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ".", "C"};
    for (int i = 0; i < 12; ++i) {
        const QString key = QString::fromLatin1(keys[i]);
        auto* b = ui::PlainButton(numbers, key, "B_Digit");
        b->setObjectName(QStringLiteral("B_Digit") + (key == u"." ? QStringLiteral("Dot") : key));
        b->setFixedWidth(34);
        ng->addWidget(b, 1 + i / 6, i % 6);
        // The key is captured by value, as the loop's string is gone by the time of the click. "C"
        // empties the box, any other key is added at the end whatever the cursor position.
        connect(b, &QPushButton::clicked, this, [this, key] {
            if (key == u"C")
                E_Number->clear();
            else
                E_Number->setText(E_Number->text() + key);
        });
    }
    B_InsertNumber = ui::PlainButton(numbers, QStringLiteral("تائيد و درج عدد"), "B_InsertNumber");
    ng->addWidget(B_InsertNumber, 0, 3, 1, 3);
    side->addWidget(numbers);

    auto* rounding = new QGroupBox(QStringLiteral("ROUND"), Panel4);
    auto* rg = new QGridLayout(rounding);
    E_RoundDigits = ui::Named(new QSpinBox(rounding), "E_RoundDigits");
    E_RoundDigits->setRange(0, 99);
    E_RoundDigits->setLayoutDirection(Qt::LeftToRight);
    // These two have no button group: radio buttons of one parent exclude each other, so both must
    // stay children of the same box. Neither is checked at the start, and InsertRound then passes
    // false, the same as for the negative one.
    Rb_Positive = ui::Named(new QRadioButton(QStringLiteral("مثبت"), rounding), "Rb_Positive");
    Rb_Negative = ui::Named(new QRadioButton(QStringLiteral("منفی"), rounding), "Rb_Negative");
    B_InsertRound = ui::PlainButton(rounding, QStringLiteral("تائيد و درج عدد"), "B_InsertRound");
    B_RoundHelp = ui::PlainButton(rounding, QStringLiteral("راهنما"), "B_RoundHelp");
    ui::CaptionCells(rg, rounding, 0, 0, {{QStringLiteral("تعداد رقم :"), E_RoundDigits}});
    rg->addWidget(Rb_Positive, 0, 2);
    rg->addWidget(Rb_Negative, 0, 3);
    rg->addWidget(B_InsertRound, 1, 0, 1, 2);
    rg->addWidget(B_RoundHelp, 1, 2, 1, 2);
    side->addWidget(rounding);
    pads->addLayout(side, 2);
    area->addLayout(pads);

    auto* boxes = new QGridLayout;
    E_Formul = ui::Named(new QLineEdit(Panel4), "E_Formul");
    E_Formul->setReadOnly(true);
    E_Formul->setLayoutDirection(Qt::LeftToRight);
    E_PFormul = ui::Named(new QLineEdit(Panel4), "E_PFormul");
    E_PFormul->setReadOnly(true);
    ui::CaptionCells(boxes, Panel4, 0, 0, {{QStringLiteral("فرمول :"), E_Formul}});
    ui::CaptionCells(boxes, Panel4, 1, 0, {{QStringLiteral("شرح فرمول :"), E_PFormul}});
    area->addLayout(boxes);
    root->addWidget(Panel4, 1);

    // The rounding after the calculation.
    auto* after = ui::Named(new QGroupBox(QString(), this), "G_Rounding");
    auto* ag = new QGridLayout(after);
    chkbRnd = ui::Named(new QCheckBox(QStringLiteral("رند ارقام پس از محاسبه"), after), "chkbRnd");
    EdtRndValue = ui::Named(new QSpinBox(after), "EdtRndValue");
    // Preset clamps to the same 1 to 10, so the two places have to change together.
    EdtRndValue->setRange(1, 10);
    EdtRndValue->setValue(1);
    EdtRndValue->setLayoutDirection(Qt::LeftToRight);
    rbRndToUp = ui::Named(new QRadioButton(QStringLiteral("به سمت بالا (مثلا از 1666 به 1670)"), after), "rbRndToUp");
    rbRndToDown = ui::Named(new QRadioButton(QStringLiteral("به سمت پائين (مثلا از 1666 به 1660)"), after), "rbRndToDown");
    rbRndToUp->setChecked(true);
    auto* digitsLabel = ui::Named(new QLabel(QStringLiteral("تعداد رقم براي رند شدن :"), after), "L_RndValue");
    ag->addWidget(chkbRnd, 0, 0);
    ag->addWidget(digitsLabel, 0, 1);
    ag->addWidget(EdtRndValue, 0, 2);
    ag->addWidget(rbRndToUp, 1, 1);
    ag->addWidget(rbRndToDown, 1, 2, 1, 2);
    ag->setColumnStretch(3, 1);
    root->addWidget(after);
    root->addWidget(ButtonRow());

    // The goods panel and the two help panels over the dialog.
    P_Kala = new TPickPanel(this, QStringLiteral("انتخاب کالا"), &MSKala,
                            {{QStringLiteral("KName"), QStringLiteral("نام کالا"), 300},
                             {QStringLiteral("KCode"), QStringLiteral("کد کالا"), 120}},
                            "P_Kala");
    E_KalaName = P_Kala->AddSearch(QStringLiteral("نام کالا :"), QStringLiteral("K_Name1"), "E_KalaName");
    E_KalaCode = P_Kala->AddSearch(QStringLiteral("کد کالا :"), QStringLiteral("KCode"), "E_KalaCode", true);
    P_PercentHelp = helpPanel(percentHelp(), "P_PercentHelp");
    P_RoundHelp = helpPanel(roundHelp(), "P_RoundHelp");

    connect(RZ_All, &QRadioButton::toggled, this, &TF_GuyGroup_NE::scopeChanged);
    connect(Rz_Kala, &QRadioButton::toggled, this, &TF_GuyGroup_NE::scopeChanged);
    connect(Rz_GI, &QRadioButton::toggled, this, &TF_GuyGroup_NE::scopeChanged);
    connect(CxGroup, &ui::LookupBox::Chosen, this, &TF_GuyGroup_NE::groupChosen);
    connect(B_KalaPick, &QToolButton::clicked, this, &TF_GuyGroup_NE::ShowKalaPanel);
    connect(P_Kala, &TPickPanel::Chosen, this, &TF_GuyGroup_NE::ChooseKala);
    connect(P_Kala, &TPickPanel::Closed, this, [this] { BE_Kala->setFocus(); });
    connect(B_InsertNumber, &QPushButton::clicked, this, &TF_GuyGroup_NE::InsertNumber);
    connect(B_InsertRound, &QPushButton::clicked, this, &TF_GuyGroup_NE::InsertRound);
    connect(B_Enclose, &QPushButton::clicked, this, &TF_GuyGroup_NE::EncloseSelection);
    connect(B_DeleteSelection, &QPushButton::clicked, this, &TF_GuyGroup_NE::DeleteSelection);
    connect(B_DeleteFormula, &QPushButton::clicked, this, &TF_GuyGroup_NE::DeleteFormula);
    connect(B_PercentHelp, &QPushButton::clicked, this, [this] { ShowHelp(P_PercentHelp); });
    connect(B_RoundHelp, &QPushButton::clicked, this, [this] { ShowHelp(P_RoundHelp); });
    connect(chkbRnd, &QCheckBox::toggled, this, &TF_GuyGroup_NE::SetRoundingEnabled);
    // Only the widgets listed here send their keys through eventFilter; a new branch there for
    // another widget has no effect until that widget is added.
    for (QObject* o : std::initializer_list<QObject*>{EG_Name, E_Desc, RZ_All, Rz_Kala, Rz_GI, CxGroup, CxItem, E_Formul,
                                                      E_PFormul, E_Number, BE_Kala, Cx_KCode})
        o->installEventFilter(this);

    // The check box starts unchecked and so sends no signal; without this call the digits and
    // direction would start enabled although rounding is off.
    SetRoundingEnabled(false);
    scopeChanged();
    resize(800, 640);
}

// The panel is a child of the dialog but in none of its layouts, so it floats over the other
// widgets, and centrePanels has to place it. The dialog owns it, and closing only hides it, so it
// can be shown again.
QFrame* TF_GuyGroup_NE::helpPanel(const QStringList& lines, const char* name)
{
    auto* p = ui::Named(new QFrame(this), name);
    p->setFrameShape(QFrame::StyledPanel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(p);
    // A label a line, each at the right edge: the formulas' lines left to right.
    for (const QString& line : lines) {
        auto* l = new QLabel(line, p);
        // In a right-to-left widget Qt mirrors AlignRight to the left; AlignAbsolute keeps each
        // line at the physical right edge whichever direction the label has.
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        if (startsLatin(line))
            l->setLayoutDirection(Qt::LeftToRight);
        v->addWidget(l);
    }
    auto* close = ui::PlainButton(p, QStringLiteral("Esc"), "B_Close");
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    v->addLayout(row);
    connect(close, &QPushButton::clicked, p, &QWidget::hide);
    p->adjustSize();
    p->hide();
    return p;
}

// Opens the lists and then puts the choices back in dependency order: group, its sections,
// section. Codes left by Preset win over what the boxes already hold.
void TF_GuyGroup_NE::FormShow()
{
    TryDatabase(kWho, {}, [this] {
        MSGroup.Open();
        BindParams(MSKala, {{"ViKala", Session().VisKala}});
        MSKala.Open();
    });
    // Both keys are read before the lists are bound again, since openSections clears the section
    // box and the choice would otherwise be lost.
    const QString group = CxGroup->KeyValue().toString(), section = CxItem->KeyValue().toString();
    CxGroup->SetListSource(&MSGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                           {{QStringLiteral("GI_Name"), QStringLiteral("نام گروه")},
                            {QStringLiteral("GI_Code"), QStringLiteral("کد گروه")}});
    CxGroup->SetKeyValue(pendingGroup_.isEmpty() ? group : pendingGroup_);
    // Needs the group's key set just before, as the sections are read for that key, and has to
    // come before the section's key is set, because it ends with no section chosen.
    openSections();
    CxItem->SetKeyValue(pendingSection_.isEmpty() ? section : pendingSection_);
    scopeChanged();
}

void TF_GuyGroup_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    // The name is disabled when a formula row is entered or edited, and a disabled widget cannot
    // take the focus.
    if (EG_Name->isEnabled())
        EG_Name->setFocus();
    centrePanels();
}

void TF_GuyGroup_NE::resizeEvent(QResizeEvent* e)
{
    TEditDialog::resizeEvent(e);
    centrePanels();
}

// The panels are sized first because their position depends on it: in a dialog 800 wide, a panel
// 300 wide goes to x = (800 - 300) / 2 = 250. Called on show, on resize and before a help panel
// opens.
void TF_GuyGroup_NE::centrePanels()
{
    for (QFrame* p : {P_PercentHelp, P_RoundHelp}) {
        p->adjustSize();
        p->move((width() - p->width()) / 2, (height() - p->height()) / 2);
    }
}

// Reads the sections of the group now chosen, and always leaves the section box without a choice,
// since a section of the former group need not exist in the new one. A caller that wants to keep a
// section sets it afterwards, as FormShow does.
void TF_GuyGroup_NE::openSections()
{
    TryDatabase(kWho, {}, [this] {
        MSItem.Close();
        lookups::GoodsSections(MSItem, CxGroup->KeyValue().toString());
        MSItem.Open();
    });
    CxItem->SetListSource(&MSItem, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                          {{QStringLiteral("GI_Name"), QStringLiteral("نام بخش")},
                           {QStringLiteral("GI_Code"), QStringLiteral("کد بخش")}});
    CxItem->setCurrentIndex(-1);
}

// The radio buttons are the only place the scope is held; with neither of the two narrower ones
// checked it is all goods.
TGuyGroupScope TF_GuyGroup_NE::Scope() const
{
    if (Rz_Kala->isChecked())
        return TGuyGroupScope::Kala;
    if (Rz_GI->isChecked())
        return TGuyGroupScope::GroupItem;
    return TGuyGroupScope::All;
}

// Makes the scope's inputs match the checked radio button and wipes those of the other scopes, so
// Entry does not pick up a goods code left from an earlier choice. Changing the scope toggles two
// buttons and runs this twice; it reads only the present state, so the second run gives the same
// result.
void TF_GuyGroup_NE::scopeChanged()
{
    const TGuyGroupScope s = Scope();
    const bool kala = s == TGuyGroupScope::Kala, gi = s == TGuyGroupScope::GroupItem;
    for (QWidget* w : std::initializer_list<QWidget*>{Cx_KCode, BE_Kala, B_KalaPick})
        w->setEnabled(kala);
    CxGroup->setEnabled(gi);
    // A section has meaning only within a group, so it stays off until a group is chosen.
    CxItem->setEnabled(gi && CxGroup->HasChoice());
    // The goods item is not remembered: leaving this scope and coming back means picking it again.
    // Code that fills these fields has to do so after this call, as Preset does.
    if (!kala) {
        Cx_KCode->clear();
        BE_Kala->clear();
        SelectedKCode.clear();
    }
    // Before the first show the boxes are left alone, since their lists are not bound until
    // FormShow.
    if (!gi && WasShown()) {
        CxGroup->setCurrentIndex(-1);
        CxItem->setCurrentIndex(-1);
    }
}

// Runs when the user picks or clears the group. The sections are read again first; then the focus
// goes to the section if there is a group, and past it to the formula if the group was cleared.
void TF_GuyGroup_NE::groupChosen()
{
    openSections();
    if (CxGroup->HasChoice()) {
        CxItem->setEnabled(true);
        CxItem->setFocus();
    } else {
        CxItem->setEnabled(false);
        E_Formul->setFocus();
    }
}

void TF_GuyGroup_NE::SetRoundingEnabled(bool on)
{
    EdtRndValue->setEnabled(on);
    rbRndToUp->setEnabled(on);
    rbRndToDown->setEnabled(on);
    // The label has no member of its own and is found by the object name given in the constructor;
    // renaming it there would leave it enabled without any error.
    if (auto* l = findChild<QLabel*>(QStringLiteral("L_RndValue")))
        l->setEnabled(on);
}

// Writes its result into the member formula, the readable text that Entry hands on as display.
bool TF_GuyGroup_NE::TranslateFormula(const QString& text) { return pricef::TranslateFormula(text, formula); }

bool TF_GuyGroup_NE::CheckFormula() const { return pricef::CheckFormula(E_Formul->text()); }

// Every insertion and edit made by the buttons ends here, which keeps the code text, the member
// formula and the text box in step. The result of the translation is not looked at, since a
// formula is often incomplete while it is being built; Validate judges it through CheckFormula.
void TF_GuyGroup_NE::setFormula(const QString& text)
{
    E_Formul->setText(text);
    TranslateFormula(text);
    E_PFormul->setText(formula);
}

void TF_GuyGroup_NE::InsertToken(int index)
{
    // The index goes straight into a fixed table, so one outside 0 to kTokenCount - 1 is dropped.
    if (index < 0 || index >= pricef::kTokenCount)
        return;
    setFormula(pricef::AppendToken(E_Formul->text(), QString::fromLatin1(pricef::kTokens[index].code)));
}

void TF_GuyGroup_NE::InsertOperator(QChar op) { setFormula(pricef::AppendOperator(E_Formul->text(), op)); }

void TF_GuyGroup_NE::InsertNumber()
{
    // A number directly after a price token would run into it, as in "{PFO2}16", so nothing is
    // added until an operator follows the token. The typed number stays in its box for then.
    if (E_Formul->text().endsWith(u'}'))
        return;
    setFormula(pricef::AppendNumber(E_Formul->text(), E_Number->text()));
    E_Number->clear();
}

void TF_GuyGroup_NE::InsertRound()
{
    const QString marker = pricef::RoundMarker(E_RoundDigits->value(), Rb_Positive->isChecked());
    setFormula(pricef::AppendRound(E_Formul->text(), marker));
    E_Number->clear();
}

void TF_GuyGroup_NE::EncloseSelection()
{
    if (!E_Formul->hasSelectedText())
        return;
    // The work is done on a copy, so a selection that is refused leaves the formula as it was. The
    // selection's start and length count characters of the code text, not of the readable one.
    QString f = E_Formul->text();
    if (!pricef::EncloseSelection(f, E_Formul->selectionStart(), E_Formul->selectedText().size())) {
        ShowMsg(kMsgBadSelection);
        return;
    }
    setFormula(f);
}

void TF_GuyGroup_NE::DeleteSelection()
{
    // Without a selection this does nothing and shows no message; the message is for a selection
    // that may not be cut out, and the formula then stays unchanged.
    if (!E_Formul->hasSelectedText())
        return;
    QString f = E_Formul->text();
    if (!pricef::DeleteSelection(f, E_Formul->selectionStart(), E_Formul->selectedText().size())) {
        ShowMsg(kMsgBadDeletion);
        return;
    }
    setFormula(f);
}

// Empties the code text, the member and the readable box together; leaving one out would let Entry
// return a code and a display text that do not belong together.
void TF_GuyGroup_NE::DeleteFormula()
{
    E_Formul->clear();
    formula.clear();
    E_PFormul->clear();
}

// Reached from the pick button, from the keypad's plus key in the goods boxes, and from Validate
// when the goods scope has no item.
void TF_GuyGroup_NE::ShowKalaPanel()
{
    P_Kala->Refilter();
    P_Kala->Open({EG_Name, E_Desc, Panel4, findChild<QGroupBox*>(QStringLiteral("G_Rounding")), ButtonRow()});
}

void TF_GuyGroup_NE::ChooseKala()
{
    // With no row there is no current record to read, so the message is shown and the panel stays
    // open for another search.
    if (!P_Kala->HasRows()) {
        ShowMsg(kMsgNoGoodsYet);
        return;
    }
    // SelectedKCode is what Validate checks and Entry returns; the two read-only boxes only show
    // the choice.
    SelectedKCode = MSKala.FieldByName(u"K_Code").AsString().trimmed();
    Cx_KCode->setText(SelectedKCode);
    BE_Kala->setText(MSKala.FieldByName(u"KName").AsString().trimmed());
    P_Kala->Close();
}

void TF_GuyGroup_NE::ShowHelp(QFrame* panel)
{
    centrePanels();
    panel->show();
    panel->raise();
}

// Fills the dialog for one use. The order matters: the name and rounding come first, as they apply
// even when the formula area is locked; then the scope, whose change wipes the goods fields; then
// the goods or group codes; and the formula last.
void TF_GuyGroup_NE::Preset(const TGuyGroupEntry& e, TGuyGroupEditorUse use)
{
    EG_Name->setText(e.name);
    E_Desc->setText(e.desc);
    chkbRnd->setChecked(e.round);
    (e.roundUp ? rbRndToUp : rbRndToDown)->setChecked(true);
    // A record saved with rounding off holds 0 digits, which the box cannot show; it becomes 1
    // here, and 12 would become 10.
    EdtRndValue->setValue(qBound(1, e.digits, 10));
    SetRoundingEnabled(e.round);
    // Name and description belong to the group, so they are shown but cannot be changed while one
    // of its rows is entered.
    const bool lockedName = use == TGuyGroupEditorUse::NewRow || use == TGuyGroupEditorUse::EditRow;
    EG_Name->setEnabled(!lockedName);
    E_Desc->setEnabled(!lockedName);
    // False only when a group without a formula for all goods is edited. Validate then skips the
    // scope and formula checks and Store leaves the formula fields alone, so the flag must be set
    // before either runs.
    formulaArea_ = !(use == TGuyGroupEditorUse::EditGroup && e.display.trimmed().isEmpty());
    Panel4->setEnabled(formulaArea_);
    if (!formulaArea_) {
        // A group without a formula for all goods: its name, description and rounding only.
        QPalette pal = Panel4->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
        Panel4->setPalette(pal);
        return;
    }
    // A row is always for one goods item or for a goods group, and the button for all goods is
    // disabled below, so an entry that asks for all goods is turned to a single item.
    const TGuyGroupScope scope = use == TGuyGroupEditorUse::NewRow && e.scope == TGuyGroupScope::All
                                     ? TGuyGroupScope::Kala
                                     : e.scope;
    (scope == TGuyGroupScope::Kala ? Rz_Kala : scope == TGuyGroupScope::GroupItem ? Rz_GI : RZ_All)->setChecked(true);
    // Called by hand because checking a button that is already checked sends no signal. It has to
    // run before the goods fields are filled, since it clears them in the other scopes.
    scopeChanged();
    if (scope == TGuyGroupScope::Kala) {
        SelectedKCode = e.kalaCode;
        Cx_KCode->setText(e.kalaCode);
        BE_Kala->setText(e.kalaName);
    } else if (scope == TGuyGroupScope::GroupItem) {
        // The lists are not open yet, so the codes cannot be chosen in the boxes here; FormShow
        // sets them once the lists are bound.
        pendingGroup_ = e.groupCode;
        pendingSection_ = e.sectionCode;
    }
    switch (use) {
    case TGuyGroupEditorUse::NewGroup:
        break;
    case TGuyGroupEditorUse::EditGroup:
        // The formula of a group being edited stays one for all goods; narrower formulas are kept
        // as rows.
        Rz_Kala->setEnabled(false);
        Rz_GI->setEnabled(false);
        break;
    case TGuyGroupEditorUse::NewRow:
    case TGuyGroupEditorUse::EditRow:
        RZ_All->setEnabled(false);
        break;
    }
    // The stored formula without its outer pair, and its stored display text.
    E_Formul->setText(e.formula);
    // Set directly and not through setFormula, which would translate the code again and replace
    // the stored text.
    formula = e.display;
    E_PFormul->setText(e.display);
}

// Takes a snapshot of the widgets for Store. The display comes from the member formula, and the
// code from the box as it stands, so it has its outer pair only after Validate has passed.
TGuyGroupEntry TF_GuyGroup_NE::Entry() const
{
    TGuyGroupEntry e;
    e.name = EG_Name->text().trimmed();
    e.desc = E_Desc->text().trimmed();
    e.scope = Scope();
    e.kalaCode = SelectedKCode;
    e.kalaName = BE_Kala->text();
    // A cleared box gives an empty code, and decisionBase and the Store methods take an empty
    // section code to mean the whole group.
    e.groupCode = CxGroup->HasChoice() ? CxGroup->KeyValue().toString() : QString();
    e.sectionCode = CxItem->HasChoice() ? CxItem->KeyValue().toString() : QString();
    e.formula = E_Formul->text();
    e.display = formula;
    e.round = chkbRnd->isChecked();
    e.roundUp = !rbRndToDown->isChecked();
    e.digits = EdtRndValue->value();
    return e;
}

namespace {

void loadRounding(TGuyGroupEntry& e, const TRecord& r)
{
    e.round = r.Value(u"RndAfterCalcValue").toBool();
    // Blanks and case do not matter, so "u " still means up; anything else, an empty value
    // included, means down.
    e.roundUp = r.Text(u"RndKind").trimmed().toUpper() == u"U";
    e.digits = r.Value(u"RndDigit").toInt();
}

// The direction is written even when rounding is off, but the digits become 0: 3 digits with the
// box unchecked are saved as "U" or "D" with 0.
void storeRounding(TRecord& r, const TGuyGroupEntry& e)
{
    r.Set(QStringLiteral("RndAfterCalcValue"), e.round);
    r.Set(QStringLiteral("RndKind"), e.roundUp ? QStringLiteral("U") : QStringLiteral("D"));
    r.Set(QStringLiteral("RndDigit"), e.round ? e.digits : 0);
}

// The code says which key the row is matched by: KC for one goods item, KI when a section is
// given, KG for a goods group alone. The scope for all goods is not told apart here and would give
// KG or KI, so it must not reach this function.
QString decisionBase(const TGuyGroupEntry& e)
{
    if (e.scope == TGuyGroupScope::Kala)
        return QStringLiteral("KC");
    return e.sectionCode.isEmpty() ? QStringLiteral("KG") : QStringLiteral("KI");
}

} // namespace

// Fills an entry from the record according to Use, which must be set before the call, and hands it
// to Preset. A new row takes only the group's name and description; its formula and rounding start
// empty.
void TF_GuyGroup_NE::Load(const TRecord& r)
{
    // A new group starts from the editor's own defaults.
    if (Use == TGuyGroupEditorUse::NewGroup)
        return;
    TGuyGroupEntry e;
    e.name = r.Text(u"GG_Name").trimmed();
    e.desc = r.Text(u"GG_Desc").trimmed();
    switch (Use) {
    case TGuyGroupEditorUse::NewGroup:
        break;
    case TGuyGroupEditorUse::EditGroup:
        loadRounding(e, r);
        // Only a group with a formula for all goods shows its formula.
        if (!r.Text(u"GG_PFurmula").isEmpty()) {
            // The outer pair comes off for editing and Validate puts it back on saving, so
            // repeated edits do not pile up pairs.
            e.formula = pricef::Unwrapped(r.Text(u"GG_Formula"));
            e.display = r.Text(u"GG_PFurmula");
        }
        break;
    case TGuyGroupEditorUse::NewRow:
        e.scope = TGuyGroupScope::Kala;
        break;
    case TGuyGroupEditorUse::EditRow:
        loadRounding(e, r);
        e.formula = pricef::Unwrapped(r.Text(u"GGD_Formula"));
        e.display = r.Text(u"GGD_PFurmula");
        // Any other value is read as a goods group with an optional section, so KG and KI need no
        // branch of their own: an empty section code tells them apart.
        if (r.Text(u"GGD_DecisionBase").trimmed() == u"KC") {
            e.scope = TGuyGroupScope::Kala;
            e.kalaCode = r.Text(u"GGD_K_Code").trimmed();
            e.kalaName = r.Text(u"K_Name1").trimmed();
        } else {
            e.scope = TGuyGroupScope::GroupItem;
            e.groupCode = r.Text(u"GGD_K_G").trimmed();
            e.sectionCode = r.Text(u"GGD_K_I").trimmed();
        }
        break;
    }
    Preset(e, Use);
}

// Writes the fields of a new formula row but not the id of its group, GGD_Id. Store adds that for
// a group that exists; for a row that follows a new group, the caller has to supply the id.
void TF_GuyGroup_NE::StoreNewRow(TRecord& r) const
{
    const TGuyGroupEntry e = Entry();
    const bool kala = e.scope == TGuyGroupScope::Kala;
    const bool section = !kala && !e.sectionCode.isEmpty();
    r.Set(QStringLiteral("GGD_DecisionBase"), decisionBase(e));
    // Codes outside the chosen scope are written as empty strings, so that a value already in the
    // record is not saved with the row.
    r.Set(QStringLiteral("GGD_K_Code"), kala ? e.kalaCode : QString());
    r.Set(QStringLiteral("GGD_K_I"), section ? e.sectionCode : QString());
    r.Set(QStringLiteral("GGD_K_G"), kala ? QString() : e.groupCode);
    r.Set(QStringLiteral("GG_PFUrmula"), e.display);
    r.Set(QStringLiteral("GG_FOrmula"), e.formula);
    storeRounding(r, e);
}

void TF_GuyGroup_NE::Store(TRecord& r) const
{
    const TGuyGroupEntry e = Entry();
    switch (Use) {
    case TGuyGroupEditorUse::NewGroup: {
        // A group carries a formula itself only when it is for all goods. With a narrower scope
        // both formula fields are saved empty, and the formula belongs in a row written by
        // StoreNewRow.
        const bool whole = e.scope == TGuyGroupScope::All;
        // The id is null because the operation gives it back for the new group.
        r.Set(QStringLiteral("GG_ID"), QVariant());
        r.Set(QStringLiteral("GG_Name"), e.name);
        r.Set(QStringLiteral("GG_PFUrmula"), whole ? e.display : QString());
        r.Set(QStringLiteral("GG_FOrmula"), whole ? e.formula : QString());
        r.Set(QStringLiteral("GG_Desc"), e.desc);
        r.Set(QStringLiteral("GGP_Id"), 0);
        r.Set(QStringLiteral("GG_IsPriceGroup"), true);
        storeRounding(r, e);
        return;
    }
    case TGuyGroupEditorUse::EditGroup:
        r.Set(QStringLiteral("GG_Name"), e.name);
        r.Set(QStringLiteral("GG_Desc"), e.desc);
        // A group without a formula for all goods keeps what it has.
        if (formulaArea_) {
            r.Set(QStringLiteral("GG_Formula"), e.formula);
            r.Set(QStringLiteral("GG_PFurmula"), e.display);
        }
        storeRounding(r, e);
        return;
    case TGuyGroupEditorUse::NewRow:
        // The record the editor works on is the group's own row here, so its id becomes the key of
        // the new row.
        r.Set(QStringLiteral("GGD_Id"), r.Value(u"GG_Id"));
        StoreNewRow(r);
        return;
    // The same choice of codes as in StoreNewRow, but under the names of the edit operation,
    // GGD_Formula and GGD_PFurmula, and with a null goods code where the new row has an empty one.
    case TGuyGroupEditorUse::EditRow: {
        const bool kala = e.scope == TGuyGroupScope::Kala;
        const bool section = !kala && !e.sectionCode.isEmpty();
        r.Set(QStringLiteral("GGD_Formula"), e.formula);
        r.Set(QStringLiteral("GGD_PFurmula"), e.display);
        r.Set(QStringLiteral("GGD_DecisionBase"), decisionBase(e));
        // A left-out goods code takes the column's default; left-out group and section
        // codes are empty.
        r.Set(QStringLiteral("GGD_K_Code"), kala ? QVariant(e.kalaCode) : QVariant());
        r.Set(QStringLiteral("GGD_K_G"), kala ? QString() : e.groupCode);
        r.Set(QStringLiteral("GGD_K_I"), section ? e.sectionCode : QString());
        storeRounding(r, e);
        return;
    }
    }
}

// Checks in the order of the form and stops at the first failure, with a message. Besides
// checking, it changes the formula text as its last step, so it is not a plain query.
bool TF_GuyGroup_NE::Validate()
{
    if (EG_Name->text().trimmed().isEmpty())
        return Refuse(EG_Name, kMsgNoName);
    // With the area locked there is no scope or formula to check, and only the name is required.
    if (!formulaArea_)
        return true;
    if (Scope() == TGuyGroupScope::Kala && SelectedKCode.trimmed().isEmpty()) {
        ShowMsg(kMsgNoKala);
        ShowKalaPanel();
        return false;
    }
    if (Scope() == TGuyGroupScope::GroupItem && !CxGroup->HasChoice()) {
        ShowMsg(kMsgNoGroup);
        CxGroup->setFocus();
        CxGroup->DropDown();
        return false;
    }
    if (E_Formul->text().trimmed().isEmpty())
        return Refuse(E_Number, kMsgNoFormula);
    if (!CheckFormula())
        return Refuse(nullptr, kMsgBadFormula);
    // Comes after all the checks, so a refused entry keeps its formula as typed. Only the code
    // text gets the outer pair; the readable text is left without it.
    E_Formul->setText(pricef::Wrapped(E_Formul->text()));
    return true;
}

// Handles the keys that move the focus between fields. Returning true swallows the key, so an
// Enter handled here goes no further and cannot press a default button; whatever is not handled
// goes to the base class.
bool TF_GuyGroup_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return TEditDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Keypad keys carry KeypadModifier, which is masked out so that the keypad's Enter works like
    // the main one. Ctrl, Alt or Shift with a key leaves it to the base class.
    const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain)
        return TEditDialog::eventFilter(o, e);
    if (o == EG_Name && isEnter(k)) {
        // With an empty name Enter is swallowed and the focus stays, as the name is required.
        if (!EG_Name->text().trimmed().isEmpty())
            E_Desc->setFocus();
        return true;
    }
    if (o == E_Desc && isEnter(k)) {
        // When the formula area is locked there is nowhere to go, and Enter leaves the focus in
        // the description.
        if (Panel4->isEnabled())
            (Rz_Kala->isChecked() ? Rz_Kala : Rz_GI->isChecked() ? Rz_GI : RZ_All)->setFocus();
        return true;
    }
    if ((o == RZ_All || o == Rz_Kala || o == Rz_GI) && isEnter(k)) {
        E_Formul->setFocus();
        return true;
    }
    if ((o == E_Formul || o == E_PFormul) && isEnter(k)) {
        E_Desc->setFocus();
        return true;
    }
    if (o == E_Number && isEnter(k)) {
        B_InsertNumber->setFocus();
        return true;
    }
    // Only the keypad's plus opens the goods panel; the plus of the main keys lacks the modifier
    // and falls through.
    if ((o == BE_Kala || o == Cx_KCode) && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
        if (B_KalaPick->isEnabled())
            ShowKalaPanel();
        return true;
    }
    // A key in a lookup whose list is closed moves on.
    if (o == CxGroup && !CxGroup->view()->isVisible() && (isEnter(k) || k->key() == Qt::Key_Tab)) {
        (CxItem->isEnabled() ? static_cast<QWidget*>(CxItem) : E_Formul)->setFocus();
        return true;
    }
    // While the list is open the key goes on to the base class, so that Enter can still pick an
    // entry in it.
    if (o == CxItem && !CxItem->view()->isVisible() && (isEnter(k) || k->key() == Qt::Key_Tab)) {
        E_Formul->setFocus();
        return true;
    }
    // Escape first closes a visible help panel, one for each press, the percent one before the
    // rounding one. With neither open it goes on to the dialog's own handling.
    if (k->key() == Qt::Key_Escape) {
        for (QFrame* p : {P_PercentHelp, P_RoundHelp})
            if (p->isVisible()) {
                p->hide();
                return true;
            }
    }
    return TEditDialog::eventFilter(o, e);
}
