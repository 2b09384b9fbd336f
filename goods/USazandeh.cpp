/*
 * Lets the user list, search, create, change and delete producers of goods. The list reads its
 * rows from the procedure ProducerList and hands each command an operation record, which names the
 * server procedure, its arguments and its messages; the dialog only moves values between its boxes
 * and the command's record and checks them. For a change, the list locks the code box if the code
 * is in use, and after the dialog looks the row up again and adds the argument names that the
 * procedure expects. Whether a producer may be deleted is decided by the server's result code.
 */
#include "goods/USazandeh.h"
#include "core/URecord.h"

#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "goods/UGoodsScreens.h"
#include "goods/UPictureBox.h"
#include "core/UListForm.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used both for the dialog's note and for the refusal in Validate, so the rule shown and the rule
// applied read alike.
const QString kZeroFirst = QStringLiteral("کد توليد کننده نمي تواند با صفر آغاز شود.");

} // namespace

// Its status is not read: any change the server makes counts.
const TOperation kEditSazandeh{
    .procedure = QStringLiteral("Edit_Kala_sazande;1"),
    .args = {"SZ_Code", "SZ_Name", OrNull("SZ_BName"), "M_Code", "sz_Pic", OrNull("sz_PicType")},
    .success = TSuccess::NonNegative,
    .failure = kMsgInsertFailed,
    .keys = kProducerKeys,
    .activity = {AcKindEdit, QStringLiteral("اصلاح توليد کننده کالا"), QStringLiteral("M_Code")},
    .locate = QStringLiteral("M_Code"),
};

// Zero or more means deleted. Result -1 says that goods use the producer, -2 that a goods design
// and colour does; a negative result outside the list gets the general failure text.
const TOperation kDelSazandeh{
    .procedure = QStringLiteral("Del_Sazandeh;1"),
    .args = {"Sz_ID"},
    .success = TSuccess::NonNegative,
    .outcomes = {{-1, "اطلاعات سازنده مورد نظر در تعریف کالا استفاده شده است ، شما نمي توانيد آن را حذف نماييد"},
                 {-2, "اطلاعات سازنده مورد نظر در تعریف طرح و رنگ کالا استفاده شده است ، شما نمي توانيد آن را حذف نماييد"},
                 {-123, "بروز خطا در حذف تولید کنند کالا -123"}},
    .failure = QStringLiteral("بروز خطای مدیریت نشده  در حذف تولید کنند کالا "),
    .failureCode = true,
    .error = kMsgDeleteFailed,
    .errorDetail = true,
    .activity = {AcKindDelete, QStringLiteral("حذف توليد کننده کالا"), QStringLiteral("Sz_ID")},
    .done = QStringLiteral("اطلاعات سازنده مورد نظر به درستی حذف شد"),
};

// ---- TFSazandeh_NE

TFSazandeh_NE::TFSazandeh_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FSazandeh_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح اسامي توليد کنندگان کالا"));
    B_Ok->setText(QStringLiteral("تاييد  Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف  Esc"));
    setMinimumWidth(460);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdName = ui::Named(new QLineEdit(this), "EdName");
    EdName->setMaxLength(51);
    EdBName = ui::Named(new QLineEdit(this), "EdBName");
    EdBName->setMaxLength(81);
    // The box limits the length to 8 but accepts fewer digits, so Validate still has to test for
    // exactly 8.
    EdMCode = ui::Named(new ui::DigitEdit(this, 8), "EdMCode");
    EdMCode->setLayoutDirection(Qt::LeftToRight);
    form->addRow(QStringLiteral("نام سازنده :"), EdName);
    form->addRow(QStringLiteral("نام تجاري :"), EdBName);
    form->addRow(QStringLiteral("کد توليد کننده :"), EdMCode);
    root->addLayout(form);
    auto note = [this, root](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        root->addWidget(l);
    };
    note(QStringLiteral("کد توليد کننده نقش مهمي در ساخت بارکد کالا دارد."));
    note(QStringLiteral("کد توليد کننده : = کد سازنده + کد کشور"));
    note(kZeroFirst);
    Picture = ui::Named(new TPictureBox(this), "Picture");
    root->addWidget(Picture, 1);
    root->addWidget(ButtonRow());
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // These are the column names of the list's rows, so a selected row loads directly. The change
    // procedure calls the trade name SZ_BName, which the list's change command fills in later.
    Fields.Add(QStringLiteral("SZ_Name"), EdName, TFieldKind::Text)
        .Add(QStringLiteral("SZ_B_Name"), EdBName, TFieldKind::Text)
        .Add(QStringLiteral("M_Code"), EdMCode, TFieldKind::Latin);
    // Only the name is looked at: a code or a picture entered without a name does not count as
    // something to ask about.
    AskOnEscape([this] { return !EdName->text().isEmpty(); });
}

void TFSazandeh_NE::Load(const TRecord& r)
{
    // The picture is not among the bound fields, so it is moved by hand here and in Store. A null
    // sz_Pic becomes an empty byte array, which leaves the box empty without a message.
    Fields.Load(r);
    Picture->SetPicture(r.Value(u"sz_Pic").toByteArray(), r.Text(u"sz_PicType"));
}

void TFSazandeh_NE::Store(TRecord& r) const
{
    Fields.Store(r);
    const TPicture& p = Picture->Picture();
    // Bytes and kind go together: both are null for an empty box, so a cleared picture overwrites
    // the one that was loaded into the record.
    r.Set(QStringLiteral("sz_Pic"), p.IsEmpty() ? QVariant() : QVariant(p.bytes));
    r.Set(QStringLiteral("sz_PicType"), p.IsEmpty() ? QVariant() : QVariant(p.kind));
}

bool TFSazandeh_NE::Validate()
{
    // The checks run from the top and stop at the first failure. A name of blanks counts as empty;
    // code 1234567 is refused for its length, 01234567 for its leading zero, and 12345678 passes.
    if (EdName->text().trimmed().isEmpty())
        return Refuse(EdName, QStringLiteral("نام توليد کننده کالا را وارد نماييد"));
    const QString code = EdMCode->text().trimmed();
    if (code.isEmpty())
        return Refuse(EdMCode, QStringLiteral("کد توليد کننده کالا را وارد نماييد"));
    if (code.size() != 8)
        return Refuse(EdMCode, QStringLiteral("کد توليد کننده بايد 8 رقمي باشد"));
    // As the dialog's note says.
    if (code.startsWith(u'0'))
        return Refuse(EdMCode, kZeroFirst);
    return true;
}

// ---- TFSazandeh

TFSazandeh::TFSazandeh(QWidget* owner) : TListForm(owner)
{
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("FSazandeh"));
    setWindowTitle(QStringLiteral("تعريف اسامي توليد کنندگان کالا"));
    PageControl->tabBar()->hide();
    L_Search->setText(QStringLiteral("نام سازنده :"));
    E_Search->setMaxLength(51);
    E_SearchCode = ui::Named(new ui::DigitEdit(this, 8), "E_SearchCode");
    E_SearchCode->setLayoutDirection(Qt::LeftToRight);
    E_SearchCode->setMaximumWidth(120);
    // Puts the code search beside the name search, in the row that is the first item of the
    // parent's layout. If that item is not a box layout, the label and the box are not added to
    // it.
    if (QBoxLayout* row = qobject_cast<QBoxLayout*>(E_Search->parentWidget()->layout()->itemAt(0)->layout())) {
        row->addWidget(new QLabel(QStringLiteral("کد سازنده :"), this));
        row->addWidget(E_SearchCode);
    }
    B_New->setText(QStringLiteral("جديد    F2"));
    B_Edit->setText(QStringLiteral("اصلاح    F4"));
    B_Delete->setText(QStringLiteral("حذف    F3"));
    B_Back->setText(QStringLiteral("بازگشت   Esc"));
    B_PrintList = AddButton(QStringLiteral("چاپ لیست سازندگان"));
    B_PrintList->setObjectName(QStringLiteral("B_PrintList"));
    B_Export = AddGoodsExportButton(*this, QStringLiteral("لیست سازندگان کالا "));

    MsSazandeh.SetConnection(&company());
    MsSazandeh.SetStoredProcName(QStringLiteral("ProducerList"));
    SetListDataSet(&MsSazandeh, QStringLiteral("Sz_ID"));
    Grid->SetColumns({{QStringLiteral("M_Code"), QStringLiteral("کد سازنده"), 90, true, true},
                      {QStringLiteral("SZ_B_Name"), QStringLiteral("نام تجاري"), 200, true, true},
                      {QStringLiteral("SZ_Name"), QStringLiteral("نام سازنده"), 220, true, true}});
    // Both search boxes filter the same data set, one by SZ_Name and one by M_Code.
    byName_ = new TPatternBox(E_Search, Grid, this);
    byName_->SetTarget(&MsSazandeh, QStringLiteral("SZ_Name"));
    byCode_ = new TPatternBox(E_SearchCode, Grid, this);
    byCode_->SetTarget(&MsSazandeh, QStringLiteral("M_Code"));
    // One box filters at a time: typing in one empties the other.
    connect(E_Search, &QLineEdit::textEdited, this, [this] {
        // clear() emits textChanged; blocking it keeps the emptied box quiet, so the filter is
        // applied once, from the box being typed in.
        QSignalBlocker b(E_SearchCode);
        E_SearchCode->clear();
        byName_->Apply();
    });
    connect(E_SearchCode, &QLineEdit::textEdited, this, [this] {
        QSignalBlocker b(E_Search);
        E_Search->clear();
        byCode_->Apply();
    });

    // The condition is asked anew whenever it is called, but the kind of refusal is settled once,
    // while the list is being built.
    SetRights(UserAccess.F_Sazandeh, [] { return !GoodsDataFromCentre(); },
              GoodsDataFromCentre() ? TRefusal::Silent : TRefusal::Operation);
    // Shared by the new and change commands. The dialog gets the given widget as its parent.
    const auto dialog = [](QWidget* o) -> TEditDialog* { return new TFSazandeh_NE(o); };
    const auto focusGrid = [this] { Grid->setFocus(); };
    SetCommand(CmdNew, {.op = &kNewSazandeh, .dialog = dialog, .after = focusGrid});
    // A used producer's code is locked; the row looked for again after the dialog.
    SetCommand(CmdEdit, {.op = &kEditSazandeh, .dialog = dialog,
                         .prepare = [](TRecord& rec, TEditDialog& d) {
                             // The cast holds because the factory above makes no other dialog. The
                             // code is asked about each time a change is prepared, so goods added
                             // since the list was read are counted.
                             static_cast<TFSazandeh_NE&>(d).EdMCode->setEnabled(!ProducerInUse(rec.Text(u"M_Code")));
                         },
                         .confirmed = [this](TRecord& rec, TEditDialog&) {
                             // Another station may have deleted the producer while the dialog was
                             // open, so the row is looked for by its Sz_ID before anything is
                             // saved.
                             const QString id = rec.Text(u"Sz_ID");
                             // A standalone installation is told that the producer was deleted,
                             // the others that it was deleted on the network.
                             const QString gone = Installation().InstallRole == TInstallRole::Standalone
                                                      ? QStringLiteral("اطلاعات سازنده مورد نظر حذف شده است")
                                                      : QStringLiteral("اطلاعات سازنده مورد نظر در شبکه اطلاعاتي حذف شده است");
                             if (!FindAgain(objectName(), TRowKey{"dbo.Sazandeh", "Sz_ID", true}, id, gone)) {
                                 // The row is gone: the list is read again and placed on its first
                                 // row, and Stop ends the command without saving.
                                 RefreshList();
                                 MsSazandeh.First();
                                 return TAfterDialog::Stop;
                             }
                             // The procedure's SZ_Code is the row's key, not the producer's
                             // eight-digit code: for Sz_ID 17 and M_Code 12345678 it is 17, while
                             // 12345678 travels as M_Code. The trade name is copied here, after
                             // the dialog, so that the edited value is sent.
                             rec.Set(QStringLiteral("SZ_Code"), id);
                             rec.Set(QStringLiteral("SZ_BName"), rec.Value(u"SZ_B_Name"));
                             return TAfterDialog::Go;
                         },
                         .after = focusGrid});
    // No test for use is made beforehand; the results -1 and -2 of the operation refuse it.
    SetCommand(CmdDelete, {.op = &kDelSazandeh, .confirm = QStringLiteral("مطمئن به حذف اين توليد کننده هستيد؟")});
    // Comes last, so that columns, search boxes, rights and commands are in place when the rows
    // arrive.
    OpenList();
}

bool TFSazandeh::ProducerInUse(const QString& code)
{
    // The database function decides; blanks around the code are cut first so that they play no
    // part in the comparison.
    return FunctionValue(company(), QStringLiteral("ProducerInUse"), {{"M_Code", code.trimmed()}}).toBool();
}

