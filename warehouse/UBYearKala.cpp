/*
 * Records and lists the opening stock of one goods item, warehouse by warehouse. The list screen
 * reads the opening lines of its goods item and opens the entry dialog for a new one. The dialog
 * gathers a warehouse, a quantity and a unit value, and keeps its models, batches and serials as
 * sub-rows of a temporary document until they match the quantity. Validate then writes the line
 * and issues the opening stock in one transaction, while reject clears the temporary document of
 * an entry that was not issued. Prepare has to succeed before the dialog can be filled in, because
 * it loads the goods item and its warehouses.
 */
#include "warehouse/UBYearKala.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "warehouse/UTmpLine.h"
#include "warehouse/variants/UFactorExp.h"
#include "warehouse/variants/UFactorModel.h"
#include "warehouse/variants/UFactorSerial.h"
#include "warehouse/variants/USeletedKala_Detail.h"
#include "warehouse/variants/UVariantParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FBYearKala");

// Validate runs this procedure itself, inside its own transaction, and takes only the message for
// the return code from this table. Codes 1 and 2 are the two that commit there.
const TOperation kSodoreBym{
    .procedure = QStringLiteral("Sodore_BY_Mojodi;1"),
    .args = {"TmpId", "SBYM_Kind"},
    .outcomes = {{1, kMsgBymSaved},
                 {2, kMsgBymSavedSeveral},
                 {-10, kMsgBymProcessFailed},
                 {-7, kMsgBymTwice},
                 {-6, kMsgBymFixed},
                 {-5, kMsgBymNothing},
                 {-4, kMsgBymBadTemp},
                 {-3, kMsgBymNoStockAcc},
                 {-2, kMsgBymNoBalanceAcc},
                 {-1, kMsgBymNoCapitalAcc}},
    .failure = kMsgBymProcessFailed,
    .error = kMsgBymDbError,
    .errorDetail = true,
};

// DeleteClick hands this to RunOperation with a record holding A_Code and K_Code, so the field
// names in that record must match the names in args.
const TOperation kDelBym{
    .procedure = QStringLiteral("Del_BY_M;1"),
    .args = {"A_Code", "K_Code"},
    .outcomes = {{1, kMsgBymDeleted},
                 {-10, "سریال موجود در افتتاحیه این کالا در سند حواله استفاده شده است"},
                 {-9, "تاریخ انقضای موجود در افتتاحیه این کالا در سند حواله استفاده شده است"},
                 {-8, "رنگ موجود در افتتاحیه این کالا در سند حواله استفاده شده است"},
                 {-7, "طرح موجود در افتتاحیه این کالا در سند حواله استفاده شده است"},
                 {-5, "خطا در حذف موجودي ابتداي دوره کالا"},
                 {-4, "با حذف موجودی افتتاحیه این کالا،موجودی کالا منفی می گردد."},
                 {-3, "موجودي ابتداي دوره کالاي مورد نظر از سال قبل انتقال يافته است\rشما نمي توانيد آن را حذف نماييد"},
                 {-2, "سند افتتاحيه صادر شده است"},
                 {-1, "براي کالاي مورد نظر موجودي ابتداي دوره ثبت نشده است"}},
    .failure = QStringLiteral("خطا در حذف موجودي ابتداي دوره کالا"),
    .error = kMsgBymDbError,
    .errorDetail = true,
    .activity = {AcKindDelete, QStringLiteral("حذف موجودي افتتاحيه"), QStringLiteral("K_Code")},
};

// The flag starts as true, so a database error counts as a fixed voucher and NewClick refuses the
// new entry instead of going on without an answer.
bool openingVoucherFixed()
{
    bool fixed = true;
    TryDatabase(kWho, kMsgBymDbError, [&] { fixed = IsSanadFixed(CompanyOptions().FirstSanadNum); });
    return fixed;
}

// A null or unreadable value becomes zero, so a missing price or sum does not stop the screen from
// filling.
Currency money(const QVariant& v) { return Currency::Parse(v.toString()).value_or(Currency()); }

QLabel* label(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return l;
}

} // namespace

// ---- the entry dialog -------------------------------------------------------------------

TFBYearKala_NE::TFBYearKala_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FBYearKala_NE"));
    setWindowTitle(QStringLiteral("ايجاد موجودي اوليه کالا در انبار"));
    auto* root = new QVBoxLayout(this);
    auto* heads = new QHBoxLayout;
    BtnModel = ui::Named(new QPushButton(QStringLiteral("F10=ورود طــــرح کالا "), this), "BtnModel");
    BtnExp = ui::Named(new QPushButton(QStringLiteral("F11=ورود سري ساخت"), this), "BtnExp");
    BtnSerial = ui::Named(new QPushButton(QStringLiteral("F12=ورود شماره سريال "), this), "BtnSerial");
    // Push buttons in a QDialog are auto-default, so without this Enter pressed in a field could
    // open one of the pickers.
    for (QPushButton* b : {BtnModel, BtnExp, BtnSerial}) {
        b->setAutoDefault(false);
        heads->addWidget(b);
    }
    root->addLayout(heads);
    auto* g = new QGridLayout;
    LKCode = ui::Named(new QLabel(this), "LKCode");
    LKName = ui::Named(new QLabel(this), "LKName");
    g->addWidget(label(QStringLiteral("کد کالا :"), this), 0, 0);
    g->addWidget(LKCode, 0, 1);
    g->addWidget(label(QStringLiteral("نام کالا :"), this), 1, 0);
    g->addWidget(LKName, 1, 1, 1, 3);
    LAnbar = ui::Named(new ui::LookupBox(this), "LAnbar");
    MsAnbar.SetConnection(&company());
    // Offers only warehouses where the goods item has an Inventory row with BYearArzesh still at
    // 0, the code sorts below '900' and the session may see the warehouse. An empty list therefore
    // means that no warehouse is left to enter for this item.
    MsAnbar.SetSQL(QStringLiteral(
        "SELECT a.A_Code, a.A_Name FROM dbo.Inventory i JOIN dbo.AnbarID a ON a.A_Code = i.A_Code "
        "WHERE i.K_Code = :K_Code AND i.BYearArzesh = 0 AND a.A_Code < '900' AND dbo.SessionSees('Vi_Anbar', :ViAnbar, a.A_Code) "
        "ORDER BY a.A_Code"));
    LAnbar->SetListSource(&MsAnbar, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                          {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                           {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    g->addWidget(label(QStringLiteral("انبار :"), this), 2, 0);
    g->addWidget(LAnbar, 2, 1);
    LACode = ui::Named(new QLabel(this), "LACode");
    g->addWidget(label(QStringLiteral("کد انبار انتخاي شده :"), this), 2, 2);
    g->addWidget(LACode, 2, 3);
    CxQty = ui::Named(new ui::CurrencyEdit(this), "CxQty");
    CxQty->SetThousands(false);
    g->addWidget(label(QStringLiteral("موجودي کالا در ابتداي دوره :"), this), 3, 0);
    g->addWidget(CxQty, 3, 1);
    CxArzesh = ui::Named(new ui::CurrencyEdit(this), "CxArzesh");
    CxArzesh->SetDecimals(0);
    g->addWidget(label(QStringLiteral("ارزش ريالي واحد کالا :"), this), 4, 0);
    g->addWidget(CxArzesh, 4, 1);
    CxTotal = ui::Named(new ui::CurrencyEdit(this), "CxTotal");
    CxTotal->SetDecimals(0);
    // The total is only ever computed by recompute, so it takes neither typing nor a tab stop.
    CxTotal->setReadOnly(true);
    CxTotal->setFocusPolicy(Qt::NoFocus);
    g->addWidget(label(QStringLiteral("کل ارزش ريالي ابتداي دوره :"), this), 5, 0);
    g->addWidget(CxTotal, 5, 1);
    root->addLayout(g);
    B_Ok->setText(QStringLiteral("ثبت  Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف  Esc"));
    root->addWidget(ButtonRow());

    connect(BtnModel, &QPushButton::clicked, this, &TFBYearKala_NE::ModelClick);
    connect(BtnExp, &QPushButton::clicked, this, &TFBYearKala_NE::ExpClick);
    connect(BtnSerial, &QPushButton::clicked, this, &TFBYearKala_NE::SerialClick);
    // The pickers' results were compared with the old quantity, so each change of the quantity
    // makes them unproven again. A change of the unit value below touches only the total.
    connect(CxQty, &QLineEdit::textChanged, this, [this] {
        resetFlags();
        recompute();
    });
    connect(CxArzesh, &QLineEdit::textChanged, this, &TFBYearKala_NE::recompute);
    connect(LAnbar, &ui::LookupBox::Chosen, this, [this] {
        LACode->setText(LAnbar->KeyValue().toString());
        CxQty->setFocus();
    });
    // The box can report a choice through Chosen or through activated. Both handlers do the same
    // work, so it does no harm if both run for one choice.
    connect(LAnbar, qOverload<int>(&QComboBox::activated), this, [this](int) {
        LACode->setText(LAnbar->KeyValue().toString());
        CxQty->setFocus();
    });
    // A temporary document for the entry's line and its sub-rows.
    TryDatabase(kWho, kMsgBymDbError, [this] { TmpBYearID = NewTmpDocument(); });
}

TFBYearKala_NE::~TFBYearKala_NE() = default;

// Loads the goods item and its warehouses. Returns false on a database error, which has been
// reported, and also when the code is unknown, which gives no message here. The members and
// prepared_ count as filled only after true.
bool TFBYearKala_NE::Prepare(const QString& kCode)
{
    bool found = false;
    // TryDatabase tells only whether the work ran without an error. A goods row that does not
    // exist is no error, so it is followed separately in found.
    const bool ok = TryDatabase(kWho, kMsgBymDbError, [&] {
        const TRecord row = lookups::GoodsRow(company(), kCode.trimmed());
        if (row.Names().isEmpty())
            return;
        found = true;
        K_Code = row.Text(u"K_Code");
        K_Name = row.Text(u"K_Name1");
        // Proposes K_PrKH as the unit value, which the user may overwrite. Null gives zero, and
        // Validate refuses that until a value is typed.
        CxArzesh->SetValue(money(row.Value(u"K_PrKH")));
        CxQty->SetDecimals(row.Value(u"Point_Flag").toBool() ? 3 : -1);
        HasSerial = row.Value(u"Serial_flag").toBool();
        HasExp = row.Value(u"Exp_Flag").toBool();
        HasModel = row.Value(u"Model_Flag").toBool();
        K_NuInBox = Quantity::FromValue(row.Value(u"K_NuInBox"));
        // The query is closed before the new parameters are bound and then opened again, as the
        // rows depend on the goods code. The box has to be reloaded after that to show them.
        MsAnbar.Close();
        // An empty VisAnbar is passed on as the word ALL, because the query hands the parameter to
        // SessionSees as it stands.
        BindParams(MsAnbar, {{"K_Code", K_Code}, {"ViAnbar", Session().VisAnbar.isEmpty() ? QStringLiteral("ALL") : Session().VisAnbar}});
        MsAnbar.Open();
        LAnbar->Reload();
        // No warehouse is preselected, so Validate can tell that nothing was chosen. FormShow
        // makes the one exception, for a list with a single row.
        LAnbar->setCurrentIndex(-1);
    });
    if (!ok || !found)
        return false;
    LKCode->setText(K_Code);
    LKName->setText(K_Name);
    BtnModel->setEnabled(HasModel);
    BtnExp->setEnabled(HasExp);
    BtnSerial->setEnabled(HasSerial);
    FDM1->S_F_K = SF_kind::SF_KH;
    // Must follow the loading of HasModel, HasExp and HasSerial, since the starting state of the
    // three checks is derived from them.
    resetFlags();
    prepared_ = true;
    return true;
}

// Serves an opener that sets only Open.code before showing the dialog. NewClick calls Prepare
// itself, and prepared_ then prevents a second load that would drop the fields already set. The
// loading comes before the base handler, so the dialog is filled when that runs.
void TFBYearKala_NE::showEvent(QShowEvent* e)
{
    if (!prepared_) {
        if (!Open.code.isEmpty())
            Prepare(Open.code);
    }
    TEditDialog::showEvent(e);
}

void TFBYearKala_NE::FormShow()
{
    // With one warehouse to choose, it is chosen; otherwise its list opens.
    QTimer::singleShot(0, this, [this] {
        if (MsAnbar.Active() && MsAnbar.RecordCount() == 1) {
            LAnbar->setCurrentIndex(0);
            // QComboBox emits activated only for a choice made by the user, so after
            // setCurrentIndex the code label and the focus are set by hand.
            LACode->setText(LAnbar->KeyValue().toString());
            CxQty->setFocus();
        } else {
            LAnbar->setFocus();
            // The lambda runs on a later turn of the event loop, when the dialog may already be
            // closed again, and a hidden box must not drop its list.
            if (isVisible())
                LAnbar->DropDown();
        }
    });
}

// The function keys arrive even while the matching button is disabled. For that reason each click
// handler tests its own Has flag first.
void TFBYearKala_NE::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F10:
        ModelClick();
        return;
    case Qt::Key_F11:
        ExpClick();
        return;
    case Qt::Key_F12:
        SerialClick();
        return;
    default:
        break;
    }
    TEditDialog::keyPressEvent(e);
}

Quantity TFBYearKala_NE::Qty() const { return variants::BoxQuantity(CxQty); }

// Text that cannot be read as an amount counts as zero, so Validate refuses it through the same
// check as a missing value.
Currency TFBYearKala_NE::Arzesh() const { return CxArzesh->TryValue().value_or(Currency()); }

// A true flag means that nothing is left to pick for that kind. For an item with serials only, the
// model and batch flags become true at once and the serial flag stays false until SerialClick
// finds a matching count.
void TFBYearKala_NE::resetFlags()
{
    Correct_Selected_Model = !HasModel;
    Correct_Selected_Exp = !HasExp;
    Correct_Selected_Serial = !HasSerial;
}

// For example, a quantity of 12 at a unit value of 5000 shows 60000.
void TFBYearKala_NE::recompute() { CxTotal->SetValue(Arzesh() * Qty()); }

// Returns true when the caller must stop: the quantity was zero or negative and the user has been
// sent to its field. A picker needs a positive quantity to compare its rows with.
bool TFBYearKala_NE::askQuantityFirst()
{
    if (Qty() > Quantity()) {
        return false;
    }
    ShowMsg(kMsgBymQtyFirst);
    CxQty->setFocus();
    return true;
}

namespace {

// Opens one of the line pickers on the entry's unwritten line (detail row 0): its caption
// with the goods item's name, the document, the warehouse and goods item, the quantity.
template <class Picker>
bool runPicker(Picker& f, const TFBYearKala_NE& d)
{
    f.setWindowTitle(f.windowTitle() + u' ' + d.K_Name);
    f.TmpFactorId = d.TmpBYearID;
    f.TmpDetailRowID = 0;
    // The document, detail row 0, this warehouse and the goods item together are the key under
    // which the click handlers read the picked rows back, so all four must be set before the
    // picker runs.
    f.Selected_ACode = d.LAnbar->KeyValue().toString();
    f.Selected_KCode = d.K_Code;
    f.LAnbarName->setText(d.LAnbar->currentText());
    f.LKalaName->setText(d.K_Name);
    f.SetRequest(d.Qty());
    return ui::ExecModal(f) == QDialog::Accepted;
}

} // namespace

void TFBYearKala_NE::ModelClick()
{
    if (!HasModel || askQuantityFirst())
        return;
    // Cleared before the picker opens, so a cancelled picker leaves the models unproven, even if
    // they matched before.
    Correct_Selected_Model = false;
    TFFactorModel f(this);
    // The total is read back from the temporary document instead of being taken from the dialog.
    // With a quantity of 10, models of 6 and 4 satisfy the check, while 6 and 3 leave the flag
    // false and Validate will ask again.
    if (runPicker(f, *this))
        Correct_Selected_Model = variants::LineModelTotal(TmpBYearID, 0, f.Selected_ACode, K_Code) == Qty();
}

// Follows the same steps as ModelClick, but the number of decimals and the create page are set
// first, because runPicker does not return until the dialog is closed.
void TFBYearKala_NE::ExpClick()
{
    if (!HasExp || askQuantityFirst())
        return;
    Correct_Selected_Exp = false;
    TFFactorExp f(this);
    variants::SetQuantityDecimals(f.CxQuantity, K_Code);
    f.ShowCreatePage();
    if (runPicker(f, *this))
        Correct_Selected_Exp = variants::LineBatchTotal(TmpBYearID, 0, f.Selected_ACode, K_Code) == Qty();
}

void TFBYearKala_NE::SerialClick()
{
    if (!HasSerial || askQuantityFirst())
        return;
    Correct_Selected_Serial = false;
    TFFactorSerial f(this);
    f.ShowCreatePage();
    // Serials are counted where models and batches are totalled, so a quantity of 3 needs a count
    // of exactly 3.
    if (runPicker(f, *this))
        Correct_Selected_Serial = Quantity(variants::LineSerialCount(TmpBYearID, 0, f.Selected_ACode, K_Code)) == Qty();
}

// Writes the line into the temporary document and ties the picked sub-rows to it. Validate calls
// it inside an open transaction: false makes Validate return without a commit, and a database
// error passes through to Validate's handler.
bool TFBYearKala_NE::WriteOpeningLine()
{
    const QString a = LAnbar->KeyValue().toString();
    qint64 row = 0;
    // The second quantity is the number of boxes, rounded to three places: 10 units at 4 to a box
    // give 2.5, and at 3 to a box 3.333. An item with no box size gets zero, which also avoids a
    // division by zero.
    const int rv = WriteTmpLine(TmpBYearID, a, K_Code, Qty(), K_NuInBox.IsZero() ? Quantity() : (Qty() / K_NuInBox).Rounded(3),
                                Arzesh(), &row);
    if (rv == -1) {
        ShowMsg(QStringLiteral("Error In Insert Record To Temp Factor to save B Year Mojodi"));
        return false;
    }
    // Any other code than 1 is refused without a message here, and Validate adds none either.
    if (rv != 1)
        return false;
    if (row > 922337203685477580LL) {
        ShowMsg(QStringLiteral("Record Id Is Greater From Two Milyard. Please Empty TmpDetail"));
        return true;
    }
    // The pickers stored their rows under detail row 0, as the line had no id yet. These calls
    // pass the id just received as the parent, so they can only come after WriteTmpLine. They run
    // for all three kinds, whichever the item uses.
    for (const char* proc : {"Set_TmpModelRowId_ToParent;1", "Set_TmpExpRowId_ToParent;1", "Set_TmpSerialRowId_ToParent;1"}) {
        db::StoredProc attach(&company());
        attach.SetStoredProcName(QString::fromLatin1(proc));
        BindParams(attach, {{"TmpHeader_id", qint64(TmpBYearID)},
                            {"A_Code", a},
                            {"K_Code", K_Code},
                            {"Parent_RowId", qint64(row)}});
        attach.ExecProc();
    }
    return true;
}

// The plain field checks come first, then the three picks, then the question, and the database is
// written last. Each refusal leaves the dialog open at the field or picker concerned. True is
// returned only after the issue was committed.
bool TFBYearKala_NE::Validate()
{
    if (!LAnbar->HasChoice()) {
        ShowMsg(kMsgBymChooseAnbar);
        LAnbar->setFocus();
        LAnbar->DropDown();
        return false;
    }
    if (Qty().IsZero()) {
        ShowMsg(kMsgBymQtyZero);
        CxQty->setFocus();
        CxQty->selectAll();
        return false;
    }
    // Zero was handled above with a message of its own, so only a quantity below zero gets here.
    if (Qty() < Quantity())
        return Refuse(CxQty, kMsgBymQtyNegative);
    if (Arzesh() <= Currency()) {
        ShowMsg(kMsgBymBadValue);
        CxArzesh->setFocus();
        CxArzesh->selectAll();
        return false;
    }
    // Opens the picker at once but still returns false, even if the user completes the models
    // there. The save must be started again, and it then goes on to the next check.
    if (!Correct_Selected_Model) {
        ShowMsg(kMsgBymBadModels);
        ModelClick();
        return false;
    }
    if (!Correct_Selected_Exp) {
        ShowMsg(kMsgBymBadExp);
        ExpClick();
        return false;
    }
    if (!Correct_Selected_Serial) {
        ShowMsg(kMsgBymBadSerials);
        SerialClick();
        return false;
    }
    if (!AskYesNo(kMsgBymAskSave))
        return false;
    // One unit of work: the line, its date, the issue; a refusal keeps none of it.
    int code = 0;
    // Tells a line that was refused from a result of the issue. Without it the starting code 0
    // would be looked up and shown as if the procedure had returned it.
    bool lineWritten = false;
    const bool ran = TryDatabaseTold(
        kWho,
        [&] {
            // Only the Commit below keeps the work. The early return, a refusing code and a thrown
            // error all leave this scope without it.
            db::Transaction work(company());
            if (!WriteOpeningLine())
                return;
            lineWritten = true;
            // The opening line is dated with the first day of the financial year held in FDM0. If
            // that date is not valid, the column is set to null.
            company().Execute(QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = $1 WHERE Id = $2"),
                              {FDM0->BeginYearDate.isValid() ? QVariant(FDM0->BeginYearDate) : QVariant(), TmpBYearID});
            // Called on the same connection as the line, so it sees the uncommitted rows and is
            // undone together with them.
            db::StoredProc sp(&company());
            sp.SetStoredProcName(QStringLiteral("Sodore_BY_Mojodi;1"));
            BindParams(sp, {{"TmpId", qint64(TmpBYearID)}, {"SBYM_Kind", true}});
            sp.ExecProc();
            code = sp.ReturnValue().toInt();
            if (code == 1 || code == 2)
                work.Commit();
        },
        [](const db::Error& e) {
            ShowMsg(kMsgBymDbError + QStringLiteral("\r\n") + e.SqlState() + QStringLiteral("\r\n") + e.Message());
        });
    if (!ran || !lineWritten)
        return false;
    // The transaction has ended by now, so no locks are held while the message waits for the user.
    ShowMsg(OutcomeText(kSodoreBym, code));
    if (code == 1 || code == 2) {
        // From here on reject leaves the temporary document alone.
        issued_ = true;
        if (!Session().UserCode.trimmed().isEmpty())
            SabteUserActivity(Session().UserCode.trimmed().toInt(), AcKindCreate, QStringLiteral("ثبت موجودي افتتاحيه"), K_Code);
        return true;
    }
    // This refusal also ends the entry: reject clears the temporary document and closes the
    // dialog. False is still returned, so the save does not count as accepted.
    if (code == -7)
        reject();
    return false;
}

// Also called by Validate for code -7, so it must cope with an entry whose save was tried and
// undone.
void TFBYearKala_NE::reject()
{
    // Closing without issuing: the sub-rows entered for the unwritten line, then the
    // temporary document with whatever it holds.
    if (!issued_ && TmpBYearID > 0) {
        TryDatabase(kWho, kMsgBymDbError, [this] {
            const QString a = LAnbar->KeyValue().toString();
            // The sub-rows and the document are removed together or not at all.
            db::Transaction work(company());
            for (const char* proc : {"Del_Non_Selected_Model;1", "Del_Non_Selected_Exp;1"}) {
                if ((proc[15] == 'M' && !HasModel) || (proc[15] == 'E' && !HasExp) || a.isEmpty())
                    continue;
                db::StoredProc sp(&company());
                sp.SetStoredProcName(QString::fromLatin1(proc));
                // Row 0 is still the right key after a refused save, because the rollback also
                // undid the move of the sub-rows to their parent line.
                BindParams(sp, {{"TmpHeader_id", qint64(TmpBYearID)},
                                {"TmpDetail_RowId", 0},
                                {"A_Code", a},
                                {"K_Code", K_Code}});
                sp.ExecProc();
            }
            company().Execute(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = $1"), {TmpBYearID});
            work.Commit();
        });
        // With the id at zero, a second call skips the deletion and only closes.
        TmpBYearID = 0;
    }
    TEditDialog::reject();
}

// ---- the list ---------------------------------------------------------------------------

TFBYearKala::TFBYearKala(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FBYearKala"));
    setWindowTitle(QStringLiteral("موجودي اوليه کالا در انبار ها "));
    auto* root = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    LKCode = ui::Named(new QLabel(this), "LKCode");
    LKName = ui::Named(new QLabel(this), "LKName");
    head->addWidget(label(QStringLiteral("کد کالا :"), this), 0, 0);
    head->addWidget(LKCode, 0, 1);
    head->addWidget(label(QStringLiteral("نام کالا :"), this), 0, 2);
    head->addWidget(LKName, 0, 3);
    head->setColumnStretch(4, 1);
    root->addLayout(head);
    MsBYM.SetConnection(&company());
    // One row for each matching receipt line. The quantity and value shown come from Inventory,
    // while RowID and K_Qty1 belong to the line itself. The grid does not show A_Code, RowID and
    // K_Qty1, but DeleteClick and DetailClick read them from the current row.
    MsBYM.SetSQL(QStringLiteral(
        "SELECT d.RowID, d.A_Code, a.A_Name, i.BYearMojodi, "
        "       i.BYearArzesh, round(i.BYearArzesh * i.BYearMojodi, 4) AS Total, d.K_Qty1 "
        "FROM dbo.D_Resid d JOIN dbo.H_Ghabz g ON g.Id_Ghabz = d.Id_Resid "
        "JOIN dbo.Inventory i ON i.A_Code = d.A_Code AND i.K_Code = d.K_Code "
        "JOIN dbo.AnbarID a ON a.A_Code = d.A_Code "
        "WHERE g.Type_ghabz = 0 AND g.NuGhabz <= -1 AND d.K_Code = :K_Code ORDER BY d.RowID"));
    Grid = ui::Named(new grid::GridView(this), "Grid");
    Grid->SetDataSet(&MsBYM);
    Grid->SetColumns({{QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 200, true, true},
                      {QStringLiteral("BYearMojodi"), QStringLiteral("موجودي ابتدايي"), 110, true, true},
                      {QStringLiteral("BYearArzesh"), QStringLiteral("ارزش ابتدايي"), 120, true, true},
                      {QStringLiteral("Total"), QStringLiteral("ارزش کل"), 140, true, true}});
    root->addWidget(Grid, 1);
    auto* details = new QHBoxLayout;
    details->addWidget(label(QStringLiteral("جزئيات کالا"), this));
    BtnModel = ui::Named(new QPushButton(QStringLiteral("طرح"), this), "BtnModel");
    BtnExp = ui::Named(new QPushButton(QStringLiteral("انقضا"), this), "BtnExp");
    BtnSerial = ui::Named(new QPushButton(QStringLiteral("سريال"), this), "BtnSerial");
    for (QPushButton* b : {BtnModel, BtnExp, BtnSerial})
        details->addWidget(b);
    details->addStretch();
    root->addLayout(details);
    auto* sums = new QGridLayout;
    LSumQty = ui::Named(new QLabel(this), "LSumQty");
    LSumValue = ui::Named(new QLabel(this), "LSumValue");
    sums->addWidget(label(QStringLiteral("جمع تعداد موجودي کالا در ابتداي دوره :"), this), 0, 0);
    sums->addWidget(LSumQty, 0, 1);
    sums->addWidget(label(QStringLiteral("جمع ارزش کالا :"), this), 0, 2);
    sums->addWidget(LSumValue, 0, 3);
    sums->setColumnStretch(4, 1);
    root->addLayout(sums);
    KeyBar = ui::Named(new QWidget(this), "KeyBar");
    auto* keys = new QHBoxLayout(KeyBar);
    keys->setContentsMargins(0, 0, 0, 0);
    for (const QString& t : {QStringLiteral("جديد = F2"), QStringLiteral("حذف  =  F3 "), QStringLiteral("F7 = مشاهده طرح کالا"),
                             QStringLiteral("F8 = مشاهده انقضا کالا"), QStringLiteral("Ctrl+F7 = مشاهده سريال کالا")})
        keys->addWidget(new QLabel(t, KeyBar));
    keys->addStretch();
    root->addWidget(KeyBar);
    auto* buttons = new QHBoxLayout;
    BtnPrint = ui::Named(new QPushButton(QStringLiteral("چاپ    Ctrl+P"), this), "BtnPrint");
    BtnPrint->setEnabled(false);
    BtnBack = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "BtnBack");
    buttons->addStretch();
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);
    connect(BtnBack, &QPushButton::clicked, this, &TFBYearKala::CloseScreen);
    // The numbers 0, 1 and 2 stand for models, expiry and serials in DetailClick, and the function
    // keys use the same ones.
    connect(BtnModel, &QPushButton::clicked, this, [this] { DetailClick(0); });
    connect(BtnExp, &QPushButton::clicked, this, [this] { DetailClick(1); });
    connect(BtnSerial, &QPushButton::clicked, this, [this] { DetailClick(2); });
    resize(640, 420);
}

void TFBYearKala::FormShow()
{
    // Goods set through SetGoods before the screen is shown take precedence over those in Open.
    if (K_Code.isEmpty() && !Open.code.isEmpty())
        SetGoods(Open.code, Open.name);
    KeyBar->setEnabled(keysOn());
}

// True only in the first year, and false as long as FDM0 does not exist. New entries, deletion and
// the F7 and F8 keys depend on it, but the three detail buttons do not.
bool TFBYearKala::keysOn() const { return FDM0 && FDM0->ThisYearIsFirst; }

void TFBYearKala::SetGoods(const QString& kCode, const QString& kName)
{
    K_Code = kCode.trimmed();
    K_Name = kName;
    // A caller may pass the code alone. If the lookup fails, the name stays empty and the window
    // keeps its general title.
    if (K_Name.isEmpty())
        TryDatabase(kWho, kMsgBymDbError, [this] {
            K_Name = lookups::GoodsName(company(), K_Code);
        });
    LKCode->setText(K_Code);
    LKName->setText(K_Name);
    if (!K_Name.isEmpty())
        setWindowTitle(QStringLiteral("موجودي اوليه کالا در انبار ها ") + QStringLiteral(" -- کالاي  ") + K_Name);
    RefreshList();
}

// Runs after each change of goods and after each new entry or deletion, so the grid and the two
// sums below it are renewed together.
void TFBYearKala::RefreshList()
{
    TryDatabase(kWho, kMsgBymDbError, [this] {
        MsBYM.Close();
        BindParams(MsBYM, {{"K_Code", K_Code}});
        MsBYM.Open();
        // The sums cover every Inventory row of the goods item, not just the lines in the grid.
        // Each product is rounded to four places before adding, as in the grid's total column. An
        // aggregate without grouping returns one row even when nothing matches, so first() has a
        // row to read.
        const db::Result r = company().Execute(
            QStringLiteral("SELECT coalesce(sum(BYearMojodi), 0), coalesce(sum(round(BYearArzesh * BYearMojodi, 4)), 0) "
                           "FROM dbo.Inventory WHERE K_Code = $1"),
            {K_Code});
        LSumQty->setText(variants::QuantityText(Quantity::FromValue(r.rows.first().value(0))));
        LSumValue->setText(CurrToGroupedStr(money(r.rows.first().value(1))));
    });
}

void TFBYearKala::NewClick()
{
    if (!keysOn())
        return;
    // Checked before the dialog is built, because its constructor already creates a temporary
    // document.
    if (openingVoucherFixed()) {
        ShowMsg(kMsgBymVoucherFixed);
        return;
    }
    TFBYearKala_NE d(this);
    if (!d.Prepare(K_Code))
        return;
    ui::ExecModal(d);
    // Reloaded whether the dialog was saved or cancelled. The rows are ordered by RowID, so the
    // last one is where a line just added is to be expected.
    RefreshList();
    MsBYM.Last();
}

void TFBYearKala::DeleteClick()
{
    if (!keysOn() || !MsBYM.Active() || MsBYM.IsEmpty())
        return;
    if (!AskYesNo(kMsgBymAskDelete))
        return;
    // The warehouse comes from the current grid row and the goods item from the screen, as the
    // list holds one item only.
    TRecord rec;
    rec.Set(QStringLiteral("A_Code"), MsBYM.FieldByName(u"A_Code").AsString());
    rec.Set(QStringLiteral("K_Code"), K_Code);
    // A refusal is one of the outcomes listed in kDelBym. The list is reloaded in either case, so
    // it shows what the database holds.
    RunOperation(kDelBym, rec, kWho);
    RefreshList();
}

void TFBYearKala::DetailClick(int kind)
{
    if (!MsBYM.Active() || MsBYM.IsEmpty())
        return;
    // An item that does not use the requested kind opens nothing and gives no message.
    const bool uses = kind == 0 ? CheckKalaHasModels(K_Code, 1) : kind == 1 ? CheckKalaHasExpiry(K_Code, 1)
                                                                            : CheckKalaHasSerials(K_Code, 1);
    if (!uses)
        return;
    TFSeletedKala_Detail f(this);
    // The form kind is set before ShowKalaDetail_BYM is called, so the form already knows which of
    // the three details to show when it gets the line's RowID.
    f.SKD_FormKind = kind == 0 ? TFSeletedKala_Detail::SKD_By_Model_Resid
                   : kind == 1 ? TFSeletedKala_Detail::SKD_By_Exp_Resid
                               : TFSeletedKala_Detail::SKD_By_Serial_Resid;
    f.EdKalaName->setText(K_Name);
    f.EdAnbarName->setText(MsBYM.FieldByName(u"A_Name").AsString());
    f.EdQty->setText(variants::QuantityText(Quantity::FromValue(MsBYM.FieldByName(u"K_Qty1").Value())));
    f.ShowKalaDetail_BYM(K_Code, MsBYM.FieldByName(u"RowID").Value().toLongLong());
    ui::CentreOnMainWindow(f);
    ui::ExecModal(f);
}

void TFBYearKala::keyPressEvent(QKeyEvent* e)
{
    // Ctrl matters only for F7, where it turns the model view into the serial view.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Escape:
        CloseScreen();
        return;
    case Qt::Key_F2:
        NewClick();
        return;
    case Qt::Key_F3:
        DeleteClick();
        return;
    case Qt::Key_F7:
        // When the keys are off, the key is still consumed and does not reach the base class. F2
        // and F3 need no such test here, as NewClick and DeleteClick make it themselves.
        if (keysOn())
            DetailClick(ctrl ? 2 : 0);
        return;
    case Qt::Key_F8:
        if (keysOn())
            DetailClick(1);
        return;
    default:
        break;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterOpeningStockScreens()
{
    RegisterScreen<TFBYearKala>(QStringLiteral("TFBYearKala"));
    // Opened this way the dialog has no goods item of its own. It stays unprepared unless the
    // opener fills Open or calls Prepare before showing it.
    RegisterForm(QStringLiteral("TFBYearKala_NE"), [](QWidget* owner) -> QWidget* { return new TFBYearKala_NE(owner); },
                 &TFBYearKala_NE::staticMetaObject);
    // The goods screen opens both on its current goods item.
    RegisterScreenWith<TGoodsItemOpen>(QStringLiteral("TFBYearKala"), [](QWidget* owner, const TGoodsItemOpen& item) -> QWidget* {
        auto* f = new TFBYearKala(owner);
        // Set after construction but before the screen is shown, which is in time because FormShow
        // is where Open is read. The entry dialog below reads it in showEvent.
        f->Open = item;
        return f;
    });
    RegisterScreenWith<TGoodsItemOpen>(QStringLiteral("TFBYearKala_NE"), [](QWidget* owner, const TGoodsItemOpen& item) -> QWidget* {
        auto* f = new TFBYearKala_NE(owner);
        f->Open = item;
        return f;
    });
}
