/*
 * Lists unfinished temporary documents in an upper grid, shows the lines and panel fields of the
 * current one below, and takes one up or deletes it. TypeNCA, set in the constructor, picks the
 * pair of queries, the columns and the key field. Refresh reads the upper list, and a move in it
 * runs showLines, which reads the lines by the id from currentId. Choose and DeleteCurrent act on
 * that same id and leave the final word to the database, because another session may have changed
 * the document since the list was read.
 */
#include "invoices/UNCAction.h"

#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FNCAction");

// Every temporary invoice nobody holds, and the lines of one.
const QString kFactorHeads = QStringLiteral(
    "SELECT h.Id, h.NuFactor, dbo.Pdate(h.Tarikh_faktor) AS Tarikh, h.Note, h.TDesc, h.Un_Takhfif, h.Sum_Takhfif, "
    "h.Sum_Price, h.Tot_Takhfif, h.Tot_Price, h.RefNu, h.Sum_Tax, h.Items "
    "FROM dbo.TmpHFactor h WHERE NOT dbo.TmpDocHeld(h.TmpH_Session) ORDER BY h.Id");
// The outer joins keep a line whose goods or warehouse code has no match; its name is then null
// instead of the line missing from the grid.
const QString kFactorLines = QStringLiteral(
    "SELECT d.RowID, d.K_Code, k.K_Name1, d.K_Qty1, d.K_Qty2, d.Price, d.Takhfif, d.Sum_Price, d.K_Tax, a.A_Name "
    "FROM dbo.TmpDFactor d LEFT JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.AnbarId a ON a.A_Code = d.A_Code "
    "WHERE d.Id = :Id ORDER BY d.RowID");
// The temporary receipts or payments of one counter-party and kind nobody holds, and the
// lines of one (the kind of money by name).
const QString kResidHeads = QStringLiteral(
    "SELECT h.Id_Vajh, h.Nu_Vajh, h.Sum_Naghd, h.Sum_Cheqe, h.Sum_Vosol, h.Sum_Odat, h.Items_Vajh, "
    "dbo.Pdate(h.Tarikh_Vajh) AS Tarikh, h.Note_Vajh, h.Tot_Vajh, h.Takhfif, h.RefNu "
    "FROM dbo.TmpHVajh h WHERE h.Acc_TarafHesab = :Acc AND h.Type_Vajh = :TVajh AND NOT dbo.TmpDocHeld(h.Vajh_Session) "
    "ORDER BY h.Id_Vajh");
const QString kResidLines = QStringLiteral(
    "SELECT d.V_kind, CASE btrim(d.V_kind::text) WHEN '0' THEN 'نقد' WHEN '1' THEN 'مدتي' WHEN '2' THEN 'عودتي' "
    "WHEN '3' THEN 'وصولي' ELSE d.V_kind::text END AS V_KindName, d.V_Price, d.V_Desc, d.Ch_Jary, d.V_No, "
    "dbo.Pdate(d.V_Date) AS Date, d.Ch_Place FROM dbo.TmpDVajh d WHERE d.V_Id = :Id ORDER BY d.V_SysNo");

// An empty string for a closed or empty query lets showLines clear the panel with the same calls
// that fill it.
QString text(const db::Query& q, const char16_t* field)
{
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QStringView(field)).AsString() : QString();
}

QString money(const db::Query& q, const char16_t* field)
{
    return q.Active() && !q.IsEmpty() ? CurrToGroupedStr(q.FieldByName(QStringView(field)).AsCurrency()) : QString();
}

} // namespace

// The order matters: the labels, grids and SQL must be in place, and the Id parameter must have a
// value, before Refresh runs at the end, since it works on all of them.
TFNCAction::TFNCAction(QWidget* owner, const TNCActionOpen& open)
    : QDialog(owner ? owner : ui::DialogParent()), TypeNCA(open.TypeNCA), Taraf_AccCode(open.Taraf_AccCode),
      TVajh(open.TVajh)
{
    const bool invoices = TypeNCA == TAction::NCA_Factor;
    setObjectName(QStringLiteral("FNCAction"));
    setWindowTitle(invoices ? QStringLiteral("انتخاب فاکتورهاي ناتمام") : QStringLiteral("انتخاب رسيدهاي ناتمام"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    L_Heading = ui::Named(new QLabel(invoices ? QStringLiteral("انتخاب فاکتورهاي ناتمام جهت صدور فاکتور")
                                              : QStringLiteral("انتخاب رسيدهاي ناتمام جهت صدور وجه"),
                                     this),
                          "L_Heading");
    QFont bold = L_Heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    L_Heading->setFont(bold);
    L_Heading->setAlignment(Qt::AlignCenter);
    root->addWidget(L_Heading);
    G_Heads = ui::Named(new grid::GridView(this), "G_Heads");
    root->addWidget(G_Heads, 3);

    // The panel: the current document's fields, each caption followed by its value.
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(panel);
    struct TPanelField {
        QString caption;
        QLabel** value;
        const char* name;
    };
    // Builds one line of captions and values. Each new label is stored through the pointer in
    // value, so the members L_TDesc, L_Note, L_Items and L_Total are set here and nowhere else.
    const auto row = [&](std::initializer_list<TPanelField> fields, const char* name) {
        auto* w = ui::Named(new QWidget(panel), name);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (const TPanelField& f : fields) {
            l->addWidget(new QLabel(f.caption, w));
            QLabel*& value = *f.value;
            value = ui::Named(new QLabel(w), f.name);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            l->addWidget(value);
            l->addSpacing(40);
        }
        l->addStretch();
        pl->addWidget(w);
        return w;
    };
    P_TDesc = row({{QStringLiteral("توضيح :"), &L_TDesc, "L_TDesc"}}, "P_TDesc");
    row({{QStringLiteral("شرح :"), &L_Note, "L_Note"}}, "P_Note");
    row({{invoices ? QStringLiteral("تعداد کالا ها :") : QStringLiteral("تعداد وجوه :"), &L_Items, "L_Items"},
         {invoices ? QStringLiteral("جمع فاکتور :") : QStringLiteral("جمع وجوه:"), &L_Total, "L_Total"}},
        "P_Sums");
    // Only the invoice query returns TDesc, so the row is hidden for receipts and showLines leaves
    // its label empty.
    P_TDesc->setVisible(invoices);
    root->addWidget(panel);

    G_Lines = ui::Named(new grid::GridView(this), "G_Lines");
    root->addWidget(G_Lines, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    B_Ok = ui::Named(new QPushButton(QStringLiteral("تائید"), this), "B_Ok");
    B_Delete = ui::Named(new QPushButton(QStringLiteral("حذف"), this), "B_Delete");
    B_Delete->setToolTip(QStringLiteral("F3"));
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف  Esc"), this), "B_Cancel");
    // In a QDialog an auto-default button reacts to Enter; switching that off keeps the Enter key
    // from choosing or deleting unintentionally.
    for (QPushButton* b : {B_Ok, B_Delete, B_Cancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    MsHeads.SetConnection(&FDM1->MSConnection1);
    MsLines.SetConnection(&FDM1->MSConnection1);
    if (invoices) {
        MsHeads.SetSQL(kFactorHeads);
        MsLines.SetSQL(kFactorLines);
        G_Heads->SetColumns({{QStringLiteral("Tarikh"), QStringLiteral("تاريخ"), 100},
                             {QStringLiteral("RefNu"), QStringLiteral("شماره مرجع"), 150},
                             {QStringLiteral("Sum_Price"), QStringLiteral("جمع مبلغ"), 190},
                             {QStringLiteral("Sum_Tax"), QStringLiteral("جمع ماليات"), 170},
                             {QStringLiteral("Tot_Takhfif"), QStringLiteral("جمع تخفيف"), 170}});
        G_Lines->SetColumns({{QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 110},
                             {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 180},
                             {QStringLiteral("K_Qty1"), QStringLiteral("تعداد "), 60},
                             {QStringLiteral("K_Qty2"), QStringLiteral("تعداد در جعبه"), 80, CompanyOptions().P_WithR2},
                             {QStringLiteral("Price"), QStringLiteral("قيمت"), 100},
                             {QStringLiteral("Takhfif"), QStringLiteral("تخفيف"), 90},
                             {QStringLiteral("K_Tax"), QStringLiteral("ماليات"), 90},
                             {QStringLiteral("Sum_Price"), QStringLiteral("جمع مبلغ"), 120}});
    } else {
        MsHeads.SetSQL(kResidHeads);
        // Counter-party and kind are bound once here, after the SQL that names them; Refresh
        // closes and opens the query without setting them again.
        MsHeads.ParamByName(u"Acc").SetValue(Taraf_AccCode);
        MsHeads.ParamByName(u"TVajh").SetValue(TVajh);
        MsLines.SetSQL(kResidLines);
        G_Heads->SetColumns({{QStringLiteral("Tarikh"), QStringLiteral("تاريخ"), 100},
                             {QStringLiteral("Sum_Naghd"), QStringLiteral("جمع وجه نقد"), 140},
                             {QStringLiteral("Sum_Cheqe"), QStringLiteral("جمع مدتي"), 140},
                             {QStringLiteral("Sum_Vosol"), QStringLiteral("جمع وصولي"), 140},
                             {QStringLiteral("Sum_Odat"), QStringLiteral("جمع عودتي"), 140},
                             {QStringLiteral("Takhfif"), QStringLiteral("تخفيف"), 120}});
        G_Lines->SetColumns({{QStringLiteral("V_KindName"), QStringLiteral("نوع وجه"), 80},
                             {QStringLiteral("Date"), QStringLiteral("تاريخ"), 100},
                             {QStringLiteral("V_Price"), QStringLiteral("مبلغ"), 130},
                             {QStringLiteral("V_Desc"), QStringLiteral("شرح"), 230},
                             {QStringLiteral("V_No"), QStringLiteral("شماره چک"), 110},
                             {QStringLiteral("Ch_Jary"), QStringLiteral("شماره جاري"), 110}});
    }
    MsLines.ParamByName(u"Id").SetValue(0);
    G_Heads->SetDataSet(&MsHeads);
    G_Lines->SetDataSet(&MsLines);
    ApplyDefaultGridStyle(this);
    resize(860, 600);

    // Reset and CurrentChanged both lead to showLines, so the lower grid and the panel follow a
    // reread list as well as a move within it.
    connect(&MsHeads, &db::DataSet::Reset, this, [this] { showLines(); });
    connect(&MsHeads, &db::DataSet::CurrentChanged, this, [this] { showLines(); });
    connect(G_Heads, &QAbstractItemView::doubleClicked, this, &TFNCAction::Choose);
    connect(B_Ok, &QPushButton::clicked, this, &TFNCAction::Choose);
    connect(B_Delete, &QPushButton::clicked, this, &TFNCAction::DeleteCurrent);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Refresh();
}

TTempDocKind TFNCAction::docKind() const
{
    return TypeNCA == TAction::NCA_Factor ? TTempDocKind::Invoice : TTempDocKind::Money;
}

// Gives 0 when the list is closed or empty, which the callers read as nothing to act on. The key
// column differs by kind: Id for invoices, Id_Vajh for receipts and payments.
int TFNCAction::currentId() const
{
    if (!MsHeads.Active() || MsHeads.IsEmpty())
        return 0;
    return MsHeads.FieldByName(TypeNCA == TAction::NCA_Factor ? u"Id" : u"Id_Vajh").AsInteger();
}

void TFNCAction::Refresh()
{
    TryDatabase(kWho, {}, [this] {
        MsHeads.Close();
        MsHeads.Open();
    });
    // Called directly as well, so that the lines and the panel are also brought up to date when
    // opening the list failed and left no current row.
    showLines();
}

// Reads the lines for whatever currentId gives and fills the panel from the heading row. With no
// current document it asks for id 0 and the panel texts become empty.
void TFNCAction::showLines()
{
    const int id = currentId();
    TryDatabase(kWho, {}, [&] {
        MsLines.Close();
        MsLines.ParamByName(u"Id").SetValue(id);
        MsLines.Open();
    });
    const bool invoices = TypeNCA == TAction::NCA_Factor;
    L_TDesc->setText(invoices ? text(MsHeads, u"TDesc") : QString());
    L_Note->setText(text(MsHeads, invoices ? u"Note" : u"Note_Vajh"));
    L_Items->setText(text(MsHeads, invoices ? u"Items" : u"Items_Vajh"));
    L_Total->setText(money(MsHeads, invoices ? u"Tot_Price" : u"Tot_Vajh"));
}

// The id is fixed first; then the document is checked and taken up in the database, and only a
// successful take-up closes the dialog. Callers should use ChosenId only after an accepted result.
void TFNCAction::Choose()
{
    Action_Id = currentId();
    if (Action_Id == 0) {
        ShowMsg(kMsgNcaNothing);
        return;
    }
    if (!MsLines.Active() || MsLines.IsEmpty()) {
        if (AskMsg(kMsgNcaNoLines, mtConfirmation, {mbYes, mbNo}) == mrYes)
            DeleteCurrent();
        return;
    }
    // Taken up for this session before the opener reads it, so that no other window takes
    // it meanwhile.
    int taken = 0;
    if (!TryDatabase(kWho, {}, [&] { taken = TakeUpTemporaryDocument(docKind(), Action_Id); }))
        return;
    // A result of 1 means taken; −1 means another window holds it, and anything else is reported
    // as a row that is gone. The id is reset and the list read again, so the user chooses from
    // current rows.
    if (taken != 1) {
        Action_Id = 0;
        ShowMsg(taken == -1 ? kMsgNcaHeld : kMsgRowGoneMeanwhile);
        Refresh();
        return;
    }
    accept();
}

// The id is read before the question, so the document removed is the one the user was asked about.
// When Choose leads here for a document without lines, this question follows the one asked there.
void TFNCAction::DeleteCurrent()
{
    const int id = currentId();
    if (id == 0)
        return;
    if (AskMsg(kMsgNcaAskDelete, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    int done = 0;
    // A result that is not a number becomes 0 and is reported as a vanished row. A database error
    // leaves through the early return, and the list is then not read again.
    if (!TryDatabase(kWho, kMsgDeleteFailed, [&] {
            done = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT dbo.TmpDoc_Delete($1, $2)"),
                                                    {static_cast<int>(docKind()), id})
                       .toInt();
        }))
        return;
    ShowMsg(done == 1 ? kMsgNcaDeleted : done == -1 ? kMsgNcaHeld : kMsgRowGoneMeanwhile);
    Refresh();
}

void TFNCAction::keyPressEvent(QKeyEvent* e)
{
    // Only a plain F3 deletes; with Shift, Ctrl or Alt it goes on to QDialog like the other keys,
    // Esc included.
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        DeleteCurrent();
        return;
    }
    QDialog::keyPressEvent(e);
}

void RegisterUnfinishedDocumentsChooser()
{
    // Registered twice under one name: by owner alone, which opens with the default TNCActionOpen,
    // and with an opening that carries the kind, the counter-party and the receipt type.
    RegisterForm(QStringLiteral("TFNCAction"), [](QWidget* owner) -> QWidget* { return new TFNCAction(owner); },
                 &TFNCAction::staticMetaObject);
    RegisterScreenWith<TNCActionOpen>(QStringLiteral("TFNCAction"), [](QWidget* owner, const TNCActionOpen& open) -> QWidget* {
        return new TFNCAction(owner, open);
    });
}
