/*
 * Builds the region page of a dialog that checks input and leaves storing to its opener. The
 * constructor wires the boxes, then opens three queries and fills the lookups with signals
 * blocked. After that, choosing a parent runs L_ParentRegionPropertiesEditValueChanged, which
 * fills and disables the boxes the parent decides. CHK_Region, reached from the OK button or
 * Ctrl+S, reads that enabled state to know what to ask before it accepts. The enabled flags are
 * thus data shared by both methods and by the opener, not mere appearance.
 */
#include "channels/UCapillary_NE.h"

#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The three questions are named constants because CHK_Region's table keeps references to them,
// which need objects that outlive the table.
const QString kAskManager = QStringLiteral(
    "در صورت ثبت مديريت ويزيت،اين مديريت براي تمام زيرمجموعه ها ثبت مي گردد.آيا مايل به ثبت هستيد؟");
const QString kAskVisitor = QStringLiteral(
    "در صورت ثبت بازارياب،اين بازارياب براي تمام زيرمجموعه ها ثبت مي گردد.آيا مايل به ثبت هستيد؟");
const QString kAskInterval = QStringLiteral(
    "در صورت ثبت فاصله زماني ويزيت،اين زمان براي تمام زيرمجموعه ها ثبت مي گردد.آيا مايل به ثبت هستيد؟");

// The drop-down shows the name column first and the code second, while the box's value is the
// code. The box keeps a pointer to ds, so the query must live as long as the box is used. It is
// clearable because parent, visitor and manager are optional.
ui::LookupBox* lookup(QWidget* parent, const char* name, db::Query& ds, const QString& key, const QString& list,
                      const QString& keyCaption, const QString& listCaption)
{
    auto* l = ui::Named(new ui::LookupBox(parent), name);
    l->SetListSource(&ds, key, list, {{list, listCaption}, {key, keyCaption}});
    l->SetClearable(true);
    return l;
}

} // namespace

TFCapillary_NE::TFCapillary_NE(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FCapillary_NE"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    PageControl = ui::Named(new QTabWidget(this), "PageControl");
    // The pages are chosen in code through currentWidget, so the user gets no tabs to click.
    PageControl->tabBar()->hide();
    root->addWidget(PageControl);

    MSRegion.SetConnection(&FDM1->MSConnection1);
    MSRegion.SetSQL(QStringLiteral("SELECT GR_Id, GR_Name, GR_Visitor, GR_ManageOfVisit, GR_VisitSchID FROM dbo.Guy_Region "
                                   "ORDER BY GR_Id"));
    MSVisitor.SetConnection(&FDM1->MSConnection1);
    MSVisitor.SetSQL(QStringLiteral("SELECT V_Code, V_Name FROM dbo.Visitor ORDER BY V_Code"));
    MSPersonel.SetConnection(&FDM1->MSConnection1);
    MSPersonel.SetSQL(QStringLiteral("SELECT P_Code, P_Name FROM dbo.Personnel ORDER BY P_Code"));

    TB_Region = ui::Named(new QWidget, "TB_Region");
    auto* f = new QFormLayout(TB_Region);
    f->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    Cx_RName = ui::Named(new QLineEdit(TB_Region), "Cx_RName");
    Cx_RName->setMaxLength(240);
    L_ParentRegion = lookup(TB_Region, "L_ParentRegion", MSRegion, QStringLiteral("GR_Id"), QStringLiteral("GR_Name"),
                            QStringLiteral("کد ناحيه"), QStringLiteral("نام ناحيه"));
    E_RDsec = ui::Named(new QPlainTextEdit(TB_Region), "E_RDsec");
    // Without this, Tab would type a tab character into the description instead of moving on.
    E_RDsec->setTabChangesFocus(true);
    E_RDsec->setFixedHeight(70);
    L_Visitor = lookup(TB_Region, "L_Visitor", MSVisitor, QStringLiteral("V_Code"), QStringLiteral("V_Name"),
                       QStringLiteral("کد بازارياب"), QStringLiteral("نام بازارياب"));
    L_Manage = lookup(TB_Region, "L_Manage", MSPersonel, QStringLiteral("P_Code"), QStringLiteral("P_Name"),
                      QStringLiteral("کد پرسنل"), QStringLiteral("نام پرسنل"));
    CX_Sch = ui::Named(new ui::DigitEdit(TB_Region, 4), "CX_Sch");
    CX_Sch->setFixedWidth(70);
    auto* sch = new QHBoxLayout;
    sch->addWidget(CX_Sch);
    sch->addWidget(new QLabel(QStringLiteral("به روز"), TB_Region));
    sch->addStretch(1);
    f->addRow(QStringLiteral("نام ناحيه :"), Cx_RName);
    f->addRow(QStringLiteral("انتخاب نام ناحيه والد :"), L_ParentRegion);
    f->addRow(QStringLiteral("شرح :"), E_RDsec);
    f->addRow(QStringLiteral("بازارياب مربوط به اين ناحيه :"), L_Visitor);
    f->addRow(QStringLiteral("مديريت ويزيت :"), L_Manage);
    f->addRow(QStringLiteral("فاصله زماني بين ويزيت :"), sch);
    auto* buttons = new QHBoxLayout;
    B_RegionOk = ui::Named(new QPushButton(QStringLiteral("تأييد    Ctrl+S"), TB_Region), "B_RegionOk");
    B_RegionCancel = ui::Named(new QPushButton(QStringLiteral("انصراف    Esc"), TB_Region), "B_RegionCancel");
    for (QPushButton* b : {B_RegionOk, B_RegionCancel}) {
        // Keeps QDialog from making either button the default, as Enter serves to move between
        // boxes here.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Index 1 lies between the two buttons, which pushes them to opposite ends of the row.
    buttons->insertStretch(1);
    f->addRow(buttons);
    ui::SetButtonResult(*B_RegionCancel, QDialog::Rejected);
    connect(B_RegionOk, &QPushButton::clicked, this, &TFCapillary_NE::CHK_Region);
    connect(B_RegionCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(L_ParentRegion, &QComboBox::currentIndexChanged, this,
            &TFCapillary_NE::L_ParentRegionPropertiesEditValueChanged);
    PageControl->addTab(TB_Region, QStringLiteral("نواحي"));

    // The queries open before the boxes reload, since the boxes list the query rows.
    TryDatabase(objectName(), {}, [this] {
        for (db::Query* q : {&MSRegion, &MSVisitor, &MSPersonel})
            q->Open();
        for (ui::LookupBox* l : {L_ParentRegion, L_Visitor, L_Manage}) {
            // Filling a list and resetting its index both change the current index. Blocked
            // signals keep the parent handler from running before the user has chosen anything.
            // Index -1 means no choice, so HasChoice starts out false.
            const QSignalBlocker b(l);
            l->Reload();
            l->setCurrentIndex(-1);
        }
    });
    resize(460, 330);
}

void TFCapillary_NE::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Styling and centring happen on the first show alone, so a dialog shown again stays where the
    // user moved it. The focus is set on every show.
    if (!styled_) {
        styled_ = true;
        ApplyDefaultGridStyle(this);
        ui::CentreOnMainWindow(*this);
    }
    if (PageControl->currentWidget() == TB_Region)
        Cx_RName->setFocus();
}

void TFCapillary_NE::L_ParentRegionPropertiesEditValueChanged()
{
    const QVariant parent = L_ParentRegion->KeyValue();
    QString visitor, manager;
    int interval = 0;
    // Locate moves MSRegion to the parent's row, and the fields below are read from there. With no
    // parent, or one not found, the three values stay empty or 0, which releases whatever an
    // earlier parent had locked.
    if (!parent.isNull() && MSRegion.Active() && MSRegion.Locate(QStringLiteral("GR_Id"), parent)) {
        visitor = MSRegion.FieldByName(u"GR_Visitor").AsString().trimmed();
        manager = MSRegion.FieldByName(u"GR_ManageOfVisit").AsString().trimmed();
        interval = MSRegion.FieldByName(u"GR_VisitSchID").AsInteger();
    }
    // A code missing from the box's list makes SetKeyValue fail and counts as not set. The second
    // branch clears a box only if it was locked, that is, if it holds an earlier parent's value;
    // what the user entered in an open box survives a parent without that setting.
    auto inherit = [](ui::LookupBox* box, const QString& code) {
        if (!code.isEmpty() && box->SetKeyValue(code)) {
            box->setEnabled(false);
        } else if (!box->isEnabled()) {
            box->setCurrentIndex(-1);
            box->setEnabled(true);
        }
    };
    inherit(L_Visitor, visitor);
    inherit(L_Manage, manager);
    // Same rule for the interval: a parent with 7 overwrites a typed 3 and locks the box, and a
    // later parent with 0 clears the 7 and opens it again.
    if (interval > 0) {
        CX_Sch->setText(QString::number(interval));
        CX_Sch->setEnabled(false);
    } else if (!CX_Sch->isEnabled()) {
        CX_Sch->clear();
        CX_Sch->setEnabled(true);
    }
}

void TFCapillary_NE::CHK_Region()
{
    // Trimming serves the test alone; the box keeps its text as typed, so the opener gets any
    // outer spaces.
    if (Cx_RName->text().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("نام ناحيه را وارد نمائيد."));
        Cx_RName->setFocus();
        return;
    }
    if (L_ParentRegion->isEnabled()) {
        const struct {
            QWidget* box;
            bool entered;
            const QString& question;
        } asks[] = {{L_Manage, L_Manage->HasChoice(), kAskManager},
                    {L_Visitor, L_Visitor->HasChoice(), kAskVisitor},
                    {CX_Sch, !CX_Sch->text().trimmed().isEmpty(), kAskInterval}};
        // The table's order is the order of the questions: manager, visitor, interval. A No leaves
        // the dialog open, and the next OK asks again from the first question. Locked boxes are
        // passed over, as their values come from the parent.
        for (const auto& a : asks) {
            if (a.entered && a.box->isEnabled() && !AskYesNo(a.question)) {
                a.box->setFocus();
                return;
            }
        }
    }
    accept();
}

void TFCapillary_NE::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_S) {
        // Ctrl+S is consumed on any page but acts on the region page alone.
        if (PageControl->currentWidget() == TB_Region)
            CHK_Region();
        return;
    }
    if (e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // Enter moves to the next box and is not passed to QDialog. The description box takes
        // Enter itself for a new line, so it does not get here.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Must run before the dialog can be looked up by its class name in the form registry.
void RegisterChannelScreens()
{
    RegisterScreen<TFCapillary_NE>(QStringLiteral("TFCapillary_NE"));
}
