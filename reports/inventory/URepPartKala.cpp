/*
 * Lets the user pick a warehouse and then one of its parts, and lists the goods found there. The
 * header labels are more than display: ChoosePart reads the warehouse from LCode_Anbar, and
 * Compute and Print read the part from LCode_Part, so a label must be filled before the step that
 * reads it. The normal path is OpenWarehousePanel, TakeWarehouse, ChoosePart, setPartCaptions,
 * Compute. F2, F3, the two flat buttons and double clicks on the labels enter the same path at its
 * first or third step.
 */
#include "reports/inventory/URepPartKala.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "reports/inventory/UKardexView.h"
#include "reports/inventory/UWarehouseReportParts.h"
#include "warehouse/UAnbarPart.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kPartSql = QStringLiteral(
    "SELECT p.K_Code, p.K_UserCode, p.K_Name1, p.Mojodi, p.A_Code, p.A_Name, p.AP_Name FROM dbo.Rep_PartKala(CAST(:AP_ID AS integer)) p");

// QLabel has no double click signal, so the label's events go to the filter object, whose
// eventFilter recognises the label by its pointer.
QLabel* headerValue(QWidget* parent, const char* name, QObject* filter)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(120);
    l->installEventFilter(filter);
    return l;
}

} // namespace

TFRepPartKala::TFRepPartKala(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FRepPartKala"));
    setWindowTitle(QStringLiteral("گزارش کالاهاي يک بخش يا يک قفسه"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    LCode_Anbar = headerValue(this, "LCode_Anbar", this);
    LName_Anbar = headerValue(this, "LName_Anbar", this);
    LCode_Part = headerValue(this, "LCode_Part", this);
    LName_Part = headerValue(this, "LName_Part", this);
    LCaptionCode_Part = new QLabel(QStringLiteral("کد بخش:"), this);
    LCaptionName_Part = new QLabel(QStringLiteral("نام بخش:"), this);
    header->addWidget(new QLabel(QStringLiteral("کد انبار :"), this), 0, 0);
    header->addWidget(LCode_Anbar, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("نام انبار :"), this), 0, 2);
    header->addWidget(LName_Anbar, 0, 3);
    header->addWidget(LCaptionCode_Part, 1, 0);
    header->addWidget(LCode_Part, 1, 1);
    header->addWidget(LCaptionName_Part, 1, 2);
    header->addWidget(LName_Part, 1, 3);
    header->setColumnStretch(3, 1);
    root->addLayout(header);
    auto* keys = new QHBoxLayout;
    auto* kAnbar = ui::Named(new QPushButton(QStringLiteral(" F2 = انتخاب انبار"), this), "K_Anbar");
    auto* kPart = ui::Named(new QPushButton(QStringLiteral("F3 = انتخاب بخش يا قفسه"), this), "K_Part");
    // Without a focus policy these two buttons can be clicked while the focus stays where it was,
    // for example in the result list.
    for (QPushButton* b : {kAnbar, kPart}) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        keys->addWidget(b, 1);
    }
    root->addLayout(keys);

    // The query is only prepared here. It has no value for :AP_ID until Compute binds one, so
    // nothing is opened in the constructor.
    MsRep.SetConnection(&FDM1->MSConnection1);
    MsRep.SetSQL(kPartSql);
    cxGrid1 = NewResultGrid(this, "cxGrid1", &MsRep,
                            {{QStringLiteral("A_Code"), QStringLiteral("کد انبار"), 70, false, true},
                             {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 120, false, true},
                             {QStringLiteral("AP_Name"), QStringLiteral("نام قفسه"), 140, true, true},
                             {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 110, true, true},
                             {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 300, true, true},
                             {QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 110, true, true}},
                            QStringLiteral("گزارش کالاهاي بخش"));
    root->addWidget(cxGrid1, 1);

    const TReportButtons b = AddReportButtons(this, root, cxGrid1, QStringLiteral(" محاسبه مقادیر F5"),
                                              QStringLiteral("چاپ گزارش   Ctrl+P"), [this] { Compute(); }, [this] { Print(); });
    B_Calc = b.calc;
    B_Print = b.print;
    B_Back = b.back;

    // The warehouse panel, over the window.
    PAnbar = ui::Named(new QFrame(this), "PAnbar");
    // The panel is a child of the window but is not added to root, so no layout places it.
    // OpenWarehousePanel and resizeEvent centre it by hand.
    PAnbar->setFrameShape(QFrame::Box);
    PAnbar->setAutoFillBackground(true);
    auto* pv = new QVBoxLayout(PAnbar);
    auto* title = new QLabel(QStringLiteral("انتخاب انبار"), PAnbar);
    title->setAlignment(Qt::AlignCenter);
    pv->addWidget(title);
    MsAnbar.SetConnection(&FDM1->MSConnection1);
    MsAnbar.SetSQL(QStringLiteral(
        "SELECT A_Code, A_Name FROM dbo.AnbarID WHERE A_Code < '900' AND dbo.SessionSeesWarehouse(A_Code) ORDER BY A_Code"));
    G_Anbar = ui::Named(new grid::GridView(PAnbar), "G_Anbar");
    G_Anbar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G_Anbar->SetDataSet(&MsAnbar);
    G_Anbar->SetColumns({{QStringLiteral("A_Code"), QStringLiteral("کد انبار"), 70, true, true},
                         {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 200, true, true}});
    G_Anbar->installEventFilter(this);
    pv->addWidget(G_Anbar, 1);
    auto* pb = new QHBoxLayout;
    B_AnbarSelect = ui::Named(new QPushButton(QStringLiteral("انتخاب"), PAnbar), "B_AnbarSelect");
    B_AnbarBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), PAnbar), "B_AnbarBack");
    pb->addStretch(1);
    pb->addWidget(B_AnbarSelect);
    pb->addWidget(B_AnbarBack);
    pv->addLayout(pb);
    PAnbar->resize(360, 320);
    PAnbar->hide();

    connect(kAnbar, &QPushButton::clicked, this, &TFRepPartKala::OpenWarehousePanel);
    connect(kPart, &QPushButton::clicked, this, [this] {
        // The part choice needs a warehouse code, so with an empty label the warehouse panel comes
        // first. F3 and a double click on the part labels follow the same rule.
        if (LCode_Anbar->text().trimmed().isEmpty())
            OpenWarehousePanel();
        else
            ChoosePart();
    });
    connect(B_AnbarSelect, &QPushButton::clicked, this, &TFRepPartKala::TakeWarehouse);
    connect(B_AnbarBack, &QPushButton::clicked, this, &TFRepPartKala::closeWarehousePanel);
    // The clicked index is dropped: TakeWarehouse works on the current record of MsAnbar, whether
    // it is called by double click, button or Enter.
    connect(G_Anbar, &QAbstractItemView::doubleClicked, this, &TFRepPartKala::TakeWarehouse);
    resize(860, 600);
}

// The panel is opened last, since it disables the window's other children and takes the focus.
void TFRepPartKala::FormShow()
{
    if (!cxGrid1->RestoreLayout())
        cxGrid1->ResetLayout();
    OpenWarehousePanel();
}

// The list is read again at each opening. The panel appears whatever the outcome of the query;
// TakeWarehouse deals with a list that is closed or empty.
void TFRepPartKala::OpenWarehousePanel()
{
    TryDatabase(objectName(), {}, [this] {
        MsAnbar.Close();
        MsAnbar.Open();
    });
    // Disabling a direct child also disables what lies inside it, so one level is enough, and the
    // panel's own list and buttons stay usable. The window itself stays enabled, which lets
    // keyPressEvent still receive Esc.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != PAnbar)
            w->setEnabled(false);
    // Centred, but never at a negative position: in a window 860 wide the 360 wide panel starts at
    // 250, while in one 300 wide the result would be -30 and becomes 0.
    PAnbar->move(qMax(0, (width() - PAnbar->width()) / 2), qMax(0, (height() - PAnbar->height()) / 2));
    PAnbar->show();
    PAnbar->raise();
    G_Anbar->setFocus();
}

// Enables each direct child without remembering its earlier state, so a control that should stay
// disabled after the panel closes would need its own handling here.
void TFRepPartKala::closeWarehousePanel()
{
    PAnbar->hide();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(true);
}

void TFRepPartKala::TakeWarehouse()
{
    // With nothing to take, the panel stays open and the header is not touched.
    if (!MsAnbar.Active() || MsAnbar.IsEmpty()) {
        ShowMsg(kMsgPartKalaNoWarehouses);
        return;
    }
    // The old pair is saved because the labels must be overwritten before ChoosePart, which reads
    // the new warehouse from them.
    const QString oldCode = LCode_Anbar->text(), oldName = LName_Anbar->text();
    LCode_Anbar->setText(MsAnbar.FieldByName(u"A_Code").AsString().trimmed());
    LName_Anbar->setText(MsAnbar.FieldByName(u"A_Name").AsString().trimmed());
    closeWarehousePanel();
    // A cancelled choice leaves the header as it was: the rows shown are the old part's.
    if (!ChoosePart() && !LCode_Part->text().isEmpty()) {
        // Example: part 12 of warehouse 01 is shown, 02 is taken and the part choice cancelled, so
        // the header returns to 01. If no part was chosen before, 02 stays, and F3 then goes
        // straight to its parts.
        LCode_Anbar->setText(oldCode);
        LName_Anbar->setText(oldName);
    }
}

bool TFRepPartKala::ChoosePart()
{
    TF_AnbarPart parts(this);
    parts.KindForm = true;
    parts.AnbarId = LCode_Anbar->text().trimmed();
    parts.AnbarName = LName_Anbar->text();
    parts.SetPage(TF_AnbarPart::TPage::Choice);
    if (ui::ExecModal(parts) != QDialog::Accepted)
        return false;
    // The flag is copied before setPartCaptions, which reads it, and the id is written to its
    // label before Compute, which parses it from there.
    AP_HasChild = parts.AP_HasChild;
    LCode_Part->setText(QString::number(parts.AP_ID));
    LName_Part->setText(parts.AP_Name);
    setPartCaptions();
    Compute();
    return true;
}

// For a part without children the list needs no shelf name column, as the header already names the
// shelf. This overrides the visibility that the layout restored in FormShow gave the column.
void TFRepPartKala::setPartCaptions()
{
    LCaptionCode_Part->setText(AP_HasChild ? QStringLiteral("کد بخش:") : QStringLiteral("کد قفسه:"));
    LCaptionName_Part->setText(AP_HasChild ? QStringLiteral("نام بخش:") : QStringLiteral("نام قفسه:"));
    cxGrid1->SetColumnVisible(QStringLiteral("AP_Name"), AP_HasChild);
}

void TFRepPartKala::Compute()
{
    bool ok = false;
    const int id = LCode_Part->text().trimmed().toInt(&ok);
    // An empty label fails the conversion, so F5 before the first part choice does nothing. The
    // flag is tested and not the number, so an id of 0 would still be computed.
    if (!ok)
        return;
    TryDatabase(objectName(), {}, [&] {
        MsRep.Close();
        MsRep.ParamByName(u"AP_ID").SetValue(id);
        MsRep.Open();
    });
}

void TFRepPartKala::Print()
{
    if (!LoadReportTemplate(MsRep, QStringLiteral("RepPartKala")))
        return;
    // The report object belongs to the data module and not to this window, so the part's values
    // are set again for each print, once the template has loaded.
    report::Report& r = FDM1->frxReport1;
    // The part of the header: the template binds <Ap_ID> as its query's value.
    r.SetVariable(QStringLiteral("Ap_ID"), LCode_Part->text().trimmed());
    r.SetVariable(QStringLiteral("HasChild"), AP_HasChild);
    r.SetObjectText(QStringLiteral("MName"), LName_Part->text());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

bool TFRepPartKala::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == LCode_Anbar || o == LName_Anbar) {
            OpenWarehousePanel();
            return true;
        }
        if (o == LCode_Part || o == LName_Part) {
            if (LCode_Anbar->text().trimmed().isEmpty())
                OpenWarehousePanel();
            else
                ChoosePart();
            return true;
        }
    }
    if (o == G_Anbar && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Both Enter keys are taken before the list sees them; returning true ends their handling
        // here.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            TakeWarehouse();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

// PAnbar is used without a check, so the constructor must create it before a resize event can
// arrive. A hidden panel is moved as well.
void TFRepPartKala::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    PAnbar->move(qMax(0, (width() - PAnbar->width()) / 2), qMax(0, (height() - PAnbar->height()) / 2));
}

void TFRepPartKala::keyPressEvent(QKeyEvent* e)
{
    // Tested first, because further down Esc would reach KardexKeyPress with its close action and
    // the window would close instead of the panel.
    if (PAnbar->isVisible() && e->key() == Qt::Key_Escape) {
        closeWarehousePanel();
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F2) {
        OpenWarehousePanel();
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F3) {
        if (LCode_Anbar->text().trimmed().isEmpty())
            OpenWarehousePanel();
        else
            ChoosePart();
        return;
    }
    // Keys that KardexKeyPress does not take go on to the base form.
    if (!KardexKeyPress(e, {.close = [this] { CloseScreen(); }, .print = [this] { Print(); }, .compute = [this] { Compute(); }}))
        TQxForm::keyPressEvent(e);
}

void RegisterPartKalaScreen() { RegisterScreen<TFRepPartKala>(QStringLiteral("TFRepPartKala")); }
