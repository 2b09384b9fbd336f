/*
 * Builds the widgets that draft windows share and turns their state into calls on the draft store
 * functions. A window calls the builders one by one and places what they return: StartDraftHeader
 * makes the root layout, the page builders add to Pages, which must exist by then, and Footer
 * comes after them because it binds the boxes they made to the header's sums. Once built, the
 * action methods work on the temporary document and on the kind's row, which supplies the lists
 * and the sides.
 */
#include "drafts/UDraftWindow.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "drafts/UDraftKind.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The kind's row and the goods query are kept as pointers, so both must outlive the window.
TDraftWindow::TDraftWindow(QWidget* owner, const QString& who, const TDraftKind* kind, db::Query* goods)
    : TDocumentWindow(owner, who), kind_(kind), goods_(goods)
{
    // StoreDraft and CorrectDraft take the name they report under from the owner's object name, so
    // it is set from the same text as who_.
    setObjectName(who);
    // The totals and HeaderMoney ask for these columns by name, such as Sum_Tax or Sum_Afzayandeh;
    // a column dropped here leaves its box without a source.
    MsHeader.SetSQL(QStringLiteral(
        "SELECT Id, Items, Sum_Price, Sum_Takhfif, Tarikh_faktor, Note, Un_Takhfif, Tot_Takhfif, TDesc, Tot_Price, Sum_Kahandeh, "
        "Sum_Afzayandeh, Pr_Haz_Haml, Divided_Kind_Haz_Haml, Usance, Sum_Tax FROM dbo.TmpHFactor WHERE Id = :Id"));
    MsVisitor.SetConnection(&FDM1->MSConnection1);
}

// Returns the heading's grid still empty: the boxes are created as children of the frame but not
// placed, so each window arranges them in its own way. The row above stays reachable as top_, for
// panels beside the heading.
QGridLayout* TDraftWindow::StartDraftHeader(bool creditAmount)
{
    root_ = new QVBoxLayout(this);
    top_ = new QHBoxLayout;
    root_->addLayout(top_);
    auto* head = ui::Named(new QFrame(this), "P_Header");
    head->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(head);
    MakeHeaderBoxes(head, creditAmount);
    top_->addWidget(head, 1);
    return g;
}

void TDraftWindow::MakeHeaderBoxes(QWidget* head, bool creditAmount)
{
    cxLookupAnbar = WarehouseBox(head, true);
    // The minus sign can be typed along with the digits, so a negative number is turned down by
    // the store's check with its text, not by the box.
    Edit1 = ui::Named(new ui::LatinEdit(head, 12, QStringLiteral("0-9-")), "Edit1");
    Edit1->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit2 = ui::Named(new QLineEdit(head), "cxTextEdit2");
    Label12 = PanelLabel(head, "Label12", 220);
    // A QLabel has no clicked signal, so the window watches this label's events through its event
    // filter.
    Label12->installEventFilter(this);
    Label19 = PanelLabel(head, "Label19");
    Label23 = PanelLabel(head, "Label23", 90, creditAmount);
    Label27 = PanelLabel(head, "Label27");
    Label21 = PanelLabel(head, "Label21");
}

QAction* TDraftWindow::MakeMore(const QString& text, const QString& item, const char* itemName)
{
    B_More = ui::Named(new QPushButton(text, this), "B_More");
    // A button does not take ownership of the menu set on it; the menu lives and dies with B_More
    // because it is made as its child. The first action is returned for the caller to connect, and
    // more can be added to PM_More.
    PM_More = new QMenu(B_More);
    QAction* a = PM_More->addAction(item);
    a->setObjectName(QString::fromLatin1(itemName));
    B_More->setMenu(PM_More);
    return a;
}

QHBoxLayout* TDraftWindow::SearchRow(QList<TSection> sections)
{
    // The layout has no parent yet; it takes effect when the caller adds it to another layout.
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("جستجوي کالا :"), this));
    cxTextEdit1 = ui::Named(new QLineEdit(this), "cxTextEdit1");
    cxTextEdit1->setLayoutDirection(Qt::RightToLeft);
    bar->addWidget(cxTextEdit1, 1);
    cxHeader1 = SectionStrip(sections);
    bar->addWidget(cxHeader1);
    return bar;
}

void TDraftWindow::MakeDraftGrid(const QString& priceCaption, bool codeAndDetails, bool taxShown)
{
    // The four measure columns are always part of the grid and only hidden for other kinds of
    // business, so the column set does not vary with this setting.
    const bool dims = Installation().BusinessKind == 4 || Installation().BusinessKind == 5;
    // The order of this list is the order on the screen, which is why the optional goods code goes
    // in right after the warehouse and the details are appended at the end.
    QList<grid::GridColumn> columns{{.field = QStringLiteral("A_Name"), .caption = QStringLiteral("نام انبار"), .width = 85}};
    if (codeAndDetails)
        columns.append({.field = QStringLiteral("K_Code"), .caption = QStringLiteral("کد کالا"), .width = 80, .visible = false});
    columns += {
        {.field = QStringLiteral("K_Name1"), .caption = QStringLiteral("نام کالا"), .width = 170},
        {.field = QStringLiteral("K_Thickness"), .caption = QStringLiteral("ضخامت"), .width = 50, .visible = dims},
        {.field = QStringLiteral("K_Width"), .caption = QStringLiteral("طول"), .width = 50, .visible = dims},
        {.field = QStringLiteral("K_Height"), .caption = QStringLiteral("عرض"), .width = 50, .visible = dims},
        {.field = QStringLiteral("K_Num"), .caption = QStringLiteral("تعداد"), .width = 50, .visible = dims},
        {.field = QStringLiteral("K_Qty1"), .caption = QStringLiteral("مقدار"), .width = 60},
        {.field = QStringLiteral("Name"), .caption = QStringLiteral("واحد"), .width = 50},
        {.field = QStringLiteral("K_Qty2"), .caption = QStringLiteral("تعداد در کارتن"), .width = 70, .visible = CompanyOptions().P_WithR2},
        {.field = QStringLiteral("Price"), .caption = priceCaption, .width = 90},
        {.field = QStringLiteral("Darsad"), .caption = QStringLiteral("درصد تخفيف"), .width = 80},
        {.field = QStringLiteral("Takhfif"), .caption = QStringLiteral("تخفيف"), .width = 75},
        {.field = QStringLiteral("K_Tax"), .caption = QStringLiteral("ماليات"), .width = 70, .visible = taxShown},
        {.field = QStringLiteral("K_Duty"), .caption = QStringLiteral("عوارض"), .width = 65, .visible = taxShown},
        {.field = QStringLiteral("Sum_Price"), .caption = QStringLiteral("جمع مبلغ"), .width = 100},
    };
    if (codeAndDetails)
        columns.append({.field = QStringLiteral("Details"), .caption = QStringLiteral("جزئيات"), .width = 150, .readOnly = true});
    cxGrid1 = MakeLinesGrid("cxGrid1", columns, codeAndDetails ? 40 : 0);
}

void TDraftWindow::AddAdditionsPage(const QString& additions, const QString& deductions)
{
    Tb_OU = ui::Named(new QWidget(Pages), "Tb_OU");
    auto* op = new QGridLayout(Tb_OU);
    E_Additions = ui::Named(new QLineEdit(Tb_OU), "E_Additions");
    E_Deductions = ui::Named(new QLineEdit(Tb_OU), "E_Deductions");
    B_Additions = ui::Named(new QPushButton(QStringLiteral("+"), Tb_OU), "B_Additions");
    B_Deductions = ui::Named(new QPushButton(QStringLiteral("+"), Tb_OU), "B_Deductions");
    for (QPushButton* b : {B_Additions, B_Deductions})
        b->setFixedWidth(32);
    // The sums are only shown here: they come from the header through the totals set in Footer,
    // and change by way of the lists behind the "+" buttons.
    for (QLineEdit* e : {E_Additions, E_Deductions}) {
        e->setFixedWidth(170);
        e->setReadOnly(true);
        e->setLayoutDirection(Qt::LeftToRight);
        // In a right-to-left window AlignLeft alone may be mirrored; AlignAbsolute keeps the
        // figures on the left.
        e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    }
    op->addWidget(new QLabel(additions, Tb_OU), 0, 0);
    op->addWidget(E_Additions, 0, 1);
    op->addWidget(B_Additions, 0, 2);
    op->addWidget(new QLabel(deductions, Tb_OU), 1, 0);
    op->addWidget(E_Deductions, 1, 1);
    op->addWidget(B_Deductions, 1, 2);
    op->setColumnStretch(3, 1);
    Pages->addTab(Tb_OU, QStringLiteral("اضافات و کسورات"));
}

void TDraftWindow::AddTaxPage(const QString& title, const QString& box, const QString& caption, int minWidth)
{
    Tb_Tax = ui::Named(new QWidget(Pages), "Tb_Tax");
    auto* tp = new QHBoxLayout(Tb_Tax);
    // DraftDialog reads this box without testing for it, so a window that opens the line dialog
    // must have added this page.
    Chk_Tax = ui::Named(new QCheckBox(box, Tb_Tax), "Chk_Tax");
    CxTax = PanelLabel(Tb_Tax, "CxTax", minWidth, true);
    tp->addWidget(Chk_Tax);
    tp->addWidget(new QLabel(caption, Tb_Tax));
    tp->addWidget(CxTax, 0, Qt::AlignVCenter);
    tp->addStretch(1);
    Pages->addTab(Tb_Tax, title);
}

QHBoxLayout* TDraftWindow::Footer(const QString& items, const QString& series, const QString& gross)
{
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(items, this));
    Label16 = PanelLabel(this, "Label16", 40);
    foot->addWidget(Label16);
    foot->addWidget(new QLabel(series, this));
    Label4 = PanelLabel(this, "Label4", 60);
    foot->addWidget(Label4);
    foot->addStretch(1);
    cxSumPrice = AddTotal(foot, "cxSumPrice", gross, QStringLiteral("Sum_Price"), 110);
    cxTotTakhfif = AddTotal(foot, "cxTotTakhfif", QStringLiteral("جمع تخفيف : "), QStringLiteral("Tot_Takhfif"), 110);
    cxTotPrice = AddTotal(foot, "cxTotPrice", QStringLiteral("قابل پرداخت :"), QStringLiteral("Tot_Price"), 110);
    // Sum_Tax, Sum_Afzayandeh and Sum_Kahandeh go to boxes made by AddTaxPage and
    // AddAdditionsPage; their pointers are taken at this moment, hence the order of building.
    SetTotals({{Label16, QStringLiteral("Items"), true},
               {CxTax, QStringLiteral("Sum_Tax")},
               {E_Additions, QStringLiteral("Sum_Afzayandeh")},
               {E_Deductions, QStringLiteral("Sum_Kahandeh")}});
    return foot;
}

// Takes a picture of the window at the moment of opening: warehouse, tax box and temporary
// document are read now, while the party is given by the caller because each window keeps it in
// its own way.
bool TDraftWindow::DraftDialog(TLineDraft& d, const QString& partyCode, const QString& partyAccount,
                               const QString& partyName, int groupId, bool profit)
{
    TDraftLineContext c;
    c.owner = this;
    c.kind = kind_;
    c.tmpId = TemporaryId();
    c.goodsList = goods_;
    c.partyCode = partyCode;
    c.partyAccount = partyAccount;
    c.partyName = partyName;
    c.groupId = groupId;
    // Handed over as text, since DraftLineDialog compares it with the line's warehouse code to
    // decide whether the name beside it can be used.
    c.warehouse = cxLookupAnbar->KeyValue().toString();
    c.warehouseName = cxLookupAnbar->currentText();
    c.tax = Chk_Tax->isChecked();
    c.profit = profit;
    // Left empty, the usual line dialog opens; a function set here answers in its place.
    c.dialog = LineDialog;
    return DraftLineDialog(c, d);
}

void TDraftWindow::ShowTmpDetail(int section)
{
    if (!HasLines())
        return;
    using D = TFSeletedKala_Detail;
    // Section 2 shows the models and 1 the expiry rows; every other number, 0 included, shows the
    // serials. The numbers follow the order of the sections given to SearchRow.
    const D::TSKD_FormKind kind = section == 2 ? D::SKD_TmpModel : section == 1 ? D::SKD_TmpExp : D::SKD_TmpSerial;
    ShowTmpLineDetail(this, who_, kind, MsLines, TemporaryId());
}

void TDraftWindow::OpenOu(bool additions)
{
    // The list and the sum already taken must come from the same side: additions go with
    // Sum_Afzayandeh, deductions with Sum_Kahandeh. The goods total is the same for both.
    OpenDraftOu(this, additions ? kind_->additions : kind_->deductions, TemporaryId(), HeaderMoney(u"Sum_Price"),
                HeaderMoney(additions ? u"Sum_Afzayandeh" : u"Sum_Kahandeh"));
}

void TDraftWindow::SwitchTax(bool on)
{
    // ApplyDraftTax raises its database errors and they are reported here. The lines are refreshed
    // whether it succeeded or not, so the screen shows what the table really holds.
    TryDatabase(who_, kMsgChangeFailed, [&] { ApplyDraftTax(TemporaryId(), on); });
    LinesChanged(CurrentRow());
}

TDraftStoreForm TDraftWindow::StoreForm(QWidget* date, const QString& partyAccount, const QString& partyName,
                                        const QString& partyTel, const QString& partyAddr, const QString& longDescription)
{
    // The party's mobile, print title, payable, partyChosen and the callbacks keep their defaults.
    // A caller going on to StoreDraft must set partyChosen, or the party check refuses the draft.
    // The visitor box is touched only for kinds with a visitor page, and no choice gives an empty
    // text.
    return {.owner = this, .kind = kind_, .tmpId = TemporaryId(), .date = date, .number = Edit1, .searchBox = cxTextEdit1,
            .grid = cxGrid1, .lines = LineCount(), .partyAccount = partyAccount, .partyName = partyName,
            .partyTel = partyTel, .partyAddr = partyAddr, .note = cxTextEdit2->text(), .longDescription = longDescription,
            .visitor = kind_->visitorPage && L_Visitor->HasChoice() ? L_Visitor->KeyValue().toString() : QString()};
}
