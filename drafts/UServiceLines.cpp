#include "drafts/UServiceLines.h"

#include "drafts/UFactor_S.h"
#include "drafts/USearchKalaS.h"
#include "drafts/UServiceKind.h"

#include "core/GeneralUnit.h"
#include "core/UDocumentIssue.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/Quantity.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Modal.h"
#include "documents/UGoodsLineEntry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const char* const kServiceLinesSql =
    "SELECT D.D_FS_RowId, D.D_FS_Id, D.Ks_Code, D.Ks_Note, D.Ks_Desc, D.Ks_Qty, D.Ks_Price, D.Ks_Takhfif, D.KS_Tax, "
    "D.KS_Duty, D.Ks_SumPrice, D.Ks_SumPrice - D.Ks_Takhfif + D.KS_Tax + D.KS_Duty AS Ks_Total, K.Ks_Name, U.Name\n"
    "FROM dbo.TmpD_FS D JOIN dbo.KalaS K ON K.Ks_Code = D.Ks_Code LEFT JOIN dbo.Unit1 U ON U.U_Code1 = K.Ks_UCode\n"
    "WHERE D.D_FS_Id = :TmpId ORDER BY D.D_FS_RowId";

const TOperation kNewServiceLine{
    .procedure = QStringLiteral("N_TmpBillS_Record;1"),
    .args = {TArg("D_FS_Id"), TArg("Ks_Code"), TArg("Ks_Qty"), TArg("Ks_Price"), TArg("Ks_Takhfif"), OrNull("Ks_Note"),
             OrNull("Ks_Desc"), TArg("Ks_Tax"), TArg("Ks_Duty"), TArg("Id_NIR")},
    .outputs = {QStringLiteral("Id_NIR")},
    .outcomes = {{-1, kMsgFactorSLineFailed}},
    .failure = kMsgFactorSLineFailed,
    .changes = {QStringLiteral("TmpD_FS")},
};
const TOperation kEditServiceLine{
    .statement = QStringLiteral(
        "UPDATE dbo.TmpD_FS SET Ks_Qty = CAST(:Ks_Qty AS double precision), Ks_Price = CAST(:Ks_Price AS numeric), "
        "Ks_Takhfif = CAST(:Ks_Takhfif AS numeric), Ks_Note = left(:Ks_Note, 100), Ks_Desc = :Ks_Desc, "
        "KS_Tax = CAST(:Ks_Tax AS numeric), KS_Duty = CAST(:Ks_Duty AS numeric) "
        "WHERE D_FS_RowId = CAST(:RowId AS bigint) AND D_FS_Id = :D_FS_Id"),
    .args = {TArg("Ks_Qty"), TArg("Ks_Price"), TArg("Ks_Takhfif"), OrNull("Ks_Note"), OrNull("Ks_Desc"), TArg("Ks_Tax"),
             TArg("Ks_Duty"), TArg("RowId"), TArg("D_FS_Id")},
    .errorMessage = [](const db::Error& e) { return QStringLiteral("ايجاد خطا\n") + e.SqlState(); },
    .changes = {QStringLiteral("TmpD_FS")},
};
const TOperation kDeleteServiceLine{
    .statement = QStringLiteral("DELETE FROM dbo.TmpD_FS WHERE D_FS_RowId = CAST(:RowId AS bigint) AND D_FS_Id = :D_FS_Id"),
    .args = {TArg("RowId"), TArg("D_FS_Id")},
    .failure = kMsgDeleteFailed,
    .changes = {QStringLiteral("TmpD_FS")},
};

} // namespace

QString ServiceTmpLinesSql() { return QString::fromLatin1(kServiceLinesSql); }

QList<grid::GridColumn> ServiceTmpLineColumns()
{
    return {
        {.field = QStringLiteral("Ks_Note"), .caption = QStringLiteral("شرح خدمات"), .width = 190},
        {.field = QStringLiteral("Ks_Qty"), .caption = QStringLiteral("تعداد"), .width = 55},
        {.field = QStringLiteral("Name"), .caption = QStringLiteral("واحد"), .width = 55},
        {.field = QStringLiteral("Ks_Price"), .caption = QStringLiteral("مبلغ"), .width = 95},
        {.field = QStringLiteral("Ks_Takhfif"), .caption = QStringLiteral("تخفيف كالا"), .width = 80, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("KS_Tax"), .caption = QStringLiteral("ماليات"), .width = 70, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("KS_Duty"), .caption = QStringLiteral("عوارض"), .width = 60},
        {.field = QStringLiteral("Ks_Total"), .caption = QStringLiteral("جمع"), .width = 100, .summary = grid::SummaryKind::Sum},
        {.field = QStringLiteral("Ks_Desc"), .caption = QStringLiteral("شرح"), .width = 130},
    };
}

void ShowServiceTotals(const db::Query& head, QLabel* items, QLabel* gross, QLabel* discount, QLabel* tax, QLabel* payable)
{
    const bool row = head.Active() && !head.IsEmpty();
    const auto money = [&](const char16_t* f) { return row ? head.FieldByName(QStringView(f)).AsCurrency() : Currency(); };
    items->setText(QString::number(row ? head.FieldByName(u"FS_Items").AsInteger() : 0));
    gross->setText(CurrToGroupedStr(money(u"FS_SumPrice")));
    discount->setText(CurrToGroupedStr(money(u"FS_KTakhfif") + money(u"FS_Takhfif")));
    tax->setText(CurrToGroupedStr(money(u"Fs_Sum_Tax")));
    payable->setText(CurrToGroupedStr(money(u"FS_TotPrice")));
}

TServiceLineEntry::TServiceLineEntry(QWidget* form, const TServiceKind& kind, db::Query& lines, QLineEdit* searchBox,
                                     QWidget* grid)
    : QObject(form), form_(form), kind_(kind), lines_(lines), box_(searchBox), grid_(grid)
{
    box_->installEventFilter(this);
}

bool TServiceLineEntry::HasLines() const { return lines_.Active() && !lines_.IsEmpty(); }

void TServiceLineEntry::Add(const QString& typed)
{
    if (!items)
        return;
    if (!TryDatabase(form_->objectName(), kMsgIssueDatabaseError, [&] { PrepareServiceItems(*items, kind_); }))
        return;
    bool chosen = false;
    {
        TFSearchKalaS s(form_);
        s.FS_Kind = kind_.sale ? 0 : 1;
        s.DsKalaS = items;
        s.Prefill(typed);
        chosen = s.ShowModal() == QDialog::Accepted && items->Active() && !items->IsEmpty();
    }
    if (chosen)
        lineDialog(0);
    items->SetFiltered(false);
    box_->clear();
    box_->setFocus();
}

void TServiceLineEntry::Enter()
{
    if (!items)
        return;
    const QString code = box_->text().trimmed();
    bool found = false;
    if (!TryDatabase(form_->objectName(), kMsgIssueDatabaseError, [&] {
            PrepareServiceItems(*items, kind_);
            found = !code.isEmpty() && items->Locate(u"Ks_Code", code);
        }))
        return;
    if (found) {
        lineDialog(0);
        box_->clear();
        box_->setFocus();
    } else if (!notFound.isEmpty()) {
        ShowMsg(notFound);
        box_->selectAll();
    } else if (!enabled || enabled()) {
        Add();
    }
}

// The line dialog on the items list's current row: a new line (rowId 0) or the current line,
// written on OK.
bool TServiceLineEntry::lineDialog(qint64 rowId)
{
    db::Query& list = rowId > 0 && editItems ? *editItems : *items;
    TFSelectKalaS d(kind_, form_);
    d.TmpFactorSId = quint32(tempId ? tempId() : 0);
    d.RecordSId = double(rowId);
    d.FillFromItem(list, rowId == 0);
    if (rowId > 0) {
        d.Ks_Qty->setText(lines_.FieldByName(u"Ks_Qty").AsString());
        d.Ks_Price->setText(QString::number(lines_.FieldByName(u"Ks_Price").AsCurrency().Trunc()));
        d.Ks_Takhfif->setText(QString::number(lines_.FieldByName(u"Ks_Takhfif").AsCurrency().Trunc()));
        d.edFromCode = true;
        d.Ks_Note->setText(lines_.FieldByName(u"Ks_Note").AsString());
        d.edFromCode = false;
        d.Ks_Desc->setPlainText(lines_.FieldByName(u"Ks_Desc").AsString());
    }
    if (ui::ExecModal(d) != QDialog::Accepted)
        return false;
    Currency taxAmount, duty;
    const QString code = d.Ks_Code->text().trimmed();
    if (tax && tax())
        TryDatabase(form_->objectName(), {}, [&] {
            CalcKalaSTaxDuty(code, Quantity::FromString(d.Ks_Qty->text().trimmed()), d.Price(), d.Discount(), taxAmount, duty);
        });
    TRecord rec;
    rec.Set(QStringLiteral("D_FS_Id"), tempId ? tempId() : 0);
    rec.Set(QStringLiteral("Ks_Code"), code);
    rec.Set(QStringLiteral("Ks_Qty"), QVariant::fromValue(d.Quantity()));
    rec.Set(QStringLiteral("Ks_Price"), QVariant::fromValue(d.Price()));
    rec.Set(QStringLiteral("Ks_Takhfif"), QVariant::fromValue(d.Discount()));
    rec.Set(QStringLiteral("Ks_Note"), d.Note());
    rec.Set(QStringLiteral("Ks_Desc"), d.Remark());
    rec.Set(QStringLiteral("Ks_Tax"), QVariant::fromValue(taxAmount));
    rec.Set(QStringLiteral("Ks_Duty"), QVariant::fromValue(duty));
    rec.Set(QStringLiteral("Id_NIR"), 0);
    rec.Set(QStringLiteral("RowId"), QVariant::fromValue(rowId));
    const TOpResult r = RunOperation(rowId > 0 ? kEditServiceLine : kNewServiceLine, rec, form_->objectName());
    if (!r.Ok()) {
        if (refresh)
            refresh(rowId);
        return false;
    }
    if (rowId > 0)
        ShowMsg(kMsgFactorSLineChanged);
    if (refresh)
        refresh(rowId > 0 ? rowId : r.out.Value(u"Id_NIR").toLongLong());
    return true;
}

void TServiceLineEntry::Edit()
{
    if (!HasLines() || !editItems)
        return;
    const qint64 row = lines_.FieldByName(u"D_FS_RowId").Value().toLongLong();
    const QString code = lines_.FieldByName(u"Ks_Code").AsString();
    bool listed = false;
    if (!TryDatabase(form_->objectName(), kMsgIssueDatabaseError, [&] {
            PrepareServiceItems(*editItems, kind_);
            listed = editItems->Locate(u"Ks_Code", code);
        }))
        return;
    if (!listed) {
        ShowMsg(kMsgFactorSItemGone);
        return;
    }
    lineDialog(row);
    grid_->setFocus();
}

void TServiceLineEntry::Delete(const QString& question)
{
    if (!HasLines())
        return;
    if (AskMsg(question, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TRecord rec;
    rec.Set(QStringLiteral("RowId"), lines_.FieldByName(u"D_FS_RowId").Value());
    rec.Set(QStringLiteral("D_FS_Id"), tempId ? tempId() : 0);
    RunOperation(kDeleteServiceLine, rec, form_->objectName());
    if (refresh)
        refresh(0);
}

bool TServiceLineEntry::eventFilter(QObject* o, QEvent* e)
{
    if (o != box_ || e->type() != QEvent::KeyPress)
        return QObject::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
        Enter();
        return true;
    }
    if (k->key() == Qt::Key_Up && k->modifiers() == Qt::NoModifier) {
        grid_->setFocus();
        return true;
    }
    const QString t = k->text();
    if (t.size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (kLineEntrySwallowed.contains(t[0]) || t[0] == u'#')
            return true;
        if (t[0].isLetter() && (!enabled || enabled())) {
            Add(t);
            return true;
        }
    }
    return false;
}
