#include "warehouse/variants/UVariantParts.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace variants {

namespace {

} // namespace

void Bind(db::Query& q, const QVariantMap& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
}

QVariantMap LineKeys(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return {{QStringLiteral("Tmp"), tmpId}, {QStringLiteral("Row"), rowId}, {QStringLiteral("A"), A_Code},
            {QStringLiteral("K"), K_Code}};
}

bool AskQuestion(const QString& text) { return AskMsg(text, mtConfirmation, {mbYes, mbNo}) == mrYes; }

int AskBatchRepeat()
{
    return AskMsg(QStringLiteral("اين شماره توليد قبلاً براي کالاي شما انتخاب شده است\r"
                                 "اگر مايل به اضافه شدن مقدار جديــد به مقدار قبلي هستيد    کليد بله\r"
                                 "اگر مايل به جـايــــــگزيني مقدار جديد با مقدار قبلي هستيد   کليد خير\r"
                                 "و در صورتيکه خواهان اصلاح مجدد تاريخ انتخاب شده هستيد کليد انصراف\r"
                                 "را فشار دهــــــــــــــــيد"),
                  mtConfirmation, {mbYes, mbNo, mbCancel});
}

QVariant Scalar(const QString& sql, const QVariantMap& params)
{
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(sql);
    Bind(q, params);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

void Exec(const QString& sql, const QVariantMap& params)
{
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(sql);
    Bind(q, params);
    q.ExecSQL();
}

int CallRowWriter(db::StoredProc& sp, const QString& name, const QVariantMap& params)
{
    sp.SetStoredProcName(name);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        sp.ParamByName(it.key()).SetValue(it.value());
    sp.ExecProc();
    return sp.ReturnValue().toInt();
}

bool WriteSubRow(const QString& name, const QVariantMap& params, const QString& notStored, QVariant* newId)
{
    bool written = false;
    const bool ran = TryWrite([&] {
        db::StoredProc sp(&FDM1->MSConnection1);
        written = CallRowWriter(sp, name, params) == 1;
        if (written && newId)
            *newId = sp.ParamByName(u"Id_NIR").Value();
    });
    if (ran && !written)
        ShowMsg(notStored);
    return written;
}

QString WriteErrorText(const db::Error& e)
{
    return kMsgInsertFailed + QStringLiteral("\r\n") + e.SqlState() + QStringLiteral("\r\n") + e.Message();
}

bool TryWrite(const std::function<void()>& work)
{
    return TryDatabaseTold(kWho, work, [](const db::Error& e) { ShowMsg(WriteErrorText(e)); });
}

Quantity BoxQuantity(const ui::CurrencyEdit* box)
{
    const std::optional<Currency> c = box->TryValue();
    return c ? Quantity::FromRaw(c->Raw()) : Quantity();
}

void SetBoxQuantity(ui::CurrencyEdit* box, Quantity q) { box->SetValue(Currency::FromRaw(q.Raw())); }

QString ThreeDecimals(Quantity q)
{
    const Quantity r = q.Rounded(3);
    const QString s = r.ToString();   // four decimals
    return s.left(s.size() - 1);
}

QString QuantityText(Quantity q) { return q.ToPlainString(); }

QString ShortageText(const QString& text, Quantity available)
{
    return text + QStringLiteral("\nموجودي : ") + QuantityText(available);
}

void SetQuantityDecimals(ui::CurrencyEdit* box, const QString& K_Code)
{
    box->SetDecimals(KalaTakesFractions(K_Code) ? 3 : -1);
}

Quantity LineModelTotal(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return Quantity::FromValue(Scalar(QStringLiteral("SELECT coalesce(sum(Qty), 0) FROM dbo.Tmp_Model WHERE TmpHeader_id = :Tmp "
                                                     "AND TmpDetail_RowId = :Row AND A_Code = :A AND K_Code = :K"),
                                      LineKeys(tmpId, rowId, A_Code, K_Code)));
}

Quantity LineBatchTotal(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return Quantity::FromValue(Scalar(QStringLiteral("SELECT coalesce(sum(Qty), 0) FROM dbo.Tmp_Exp WHERE TmpHeader_id = :Tmp "
                                                     "AND TmpDetail_RowId = :Row AND A_Code = :A AND K_Code = :K"),
                                      LineKeys(tmpId, rowId, A_Code, K_Code)));
}

int LineSerialCount(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return Scalar(QStringLiteral("SELECT count(*) FROM dbo.Tmp_Serial WHERE TmpHeader_id = :Tmp "
                                 "AND TmpDetail_RowId = :Row AND A_Code = :A AND K_Code = :K"),
                  LineKeys(tmpId, rowId, A_Code, K_Code))
        .toInt();
}

Quantity ModelColorTotal(int tmpId, qint64 modelRowId, const QString& A_Code, const QString& K_Code, const QString& M_Code)
{
    QVariantMap p = LineKeys(tmpId, modelRowId, A_Code, K_Code);
    p.insert(QStringLiteral("M"), M_Code);
    return Quantity::FromValue(Scalar(QStringLiteral("SELECT coalesce(sum(Qty), 0) FROM dbo.Tmp_Color WHERE TmpHeader_Id = :Tmp "
                                                     "AND Model_RowId = :Row AND A_Code = :A AND K_Code = :K AND M_Code = :M"),
                                      p));
}

bool BatchesCreatedFor(SF_kind kind)
{
    return kind == SF_kind::SF_KH || kind == SF_kind::SF_BFO || kind == SF_kind::SF_PishFactor_KH;
}

bool SerialsCreatedFor(SF_kind kind) { return kind == SF_kind::SF_KH || kind == SF_kind::SF_PishFactor_KH; }

bool GuardsDispatchedReceipts(const TSelectKalaContext& c)
{
    return c.IsCorrection
        && (c.FactorKind == SF_kind::SF_KH || c.FactorKind == SF_kind::SF_BFO || c.FactorKind == SF_kind::SF_PishFactor_KH);
}

bool RefuseDispatchedModel(const QString& K_Code, const QString& M_Code)
{
    if (!GuardsDispatchedReceipts(FDM1->SelectKalaContext))
        return false;
    const bool used = Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.M_Havaleh WHERE K_Code = :K "
                                            "AND M_Code::text = :M)"),
                             {{QStringLiteral("K"), K_Code}, {QStringLiteral("M"), M_Code}})
                          .toBool();
    if (used)
        ShowMsg(kMsgModelDispatched);
    return used;
}

bool RefuseDispatchedColor(const QString& K_Code, const QString& M_Code, const QString& C_Code)
{
    if (!GuardsDispatchedReceipts(FDM1->SelectKalaContext))
        return false;
    const bool used = Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.C_Havaleh WHERE K_Code = :K "
                                            "AND M_Code::text = :M AND C_Code::text = :C)"),
                             {{QStringLiteral("K"), K_Code}, {QStringLiteral("M"), M_Code}, {QStringLiteral("C"), C_Code}})
                          .toBool();
    if (used)
        ShowMsg(kMsgColorDispatched);
    return used;
}

bool RefuseDispatchedBatch(const QString& K_Code, const QString& BatchNo)
{
    if (!GuardsDispatchedReceipts(FDM1->SelectKalaContext))
        return false;
    const bool used = Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.Exp_Havaleh WHERE K_Code = :K AND BatchNo = :B)"),
                             {{QStringLiteral("K"), K_Code}, {QStringLiteral("B"), BatchNo}})
                          .toBool();
    if (used)
        ShowMsg(kMsgBatchDispatched);
    return used;
}

bool RefuseDispatchedSerial(const QString& A_Code, const QString& K_Code, const QString& SerialNu)
{
    const TSelectKalaContext& c = FDM1->SelectKalaContext;
    if (!c.IsCorrection)
        return false;
    if (c.FactorKind == SF_kind::SF_KH || c.FactorKind == SF_kind::SF_PishFactor_KH) {
        const bool used = Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.S_Havaleh WHERE SerialNu = :S AND K_Code = :K)"),
                                 {{QStringLiteral("S"), SerialNu}, {QStringLiteral("K"), K_Code}})
                              .toBool();
        if (used)
            ShowMsg(kMsgSerialDispatchedPurchase);
        return used;
    }
    if (c.FactorKind == SF_kind::SF_BFO) {
        const bool used =
            Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.S_Havaleh h WHERE h.SerialNu = :S AND h.A_Code = :A "
                                  "AND h.K_Code = :K) "
                                  "AND coalesce((SELECT Mojodi FROM dbo.S_Inventory WHERE A_Code = :A AND K_Code = :K "
                                  "AND SerialNu = :S), 0) = 0"),
                   {{QStringLiteral("S"), SerialNu}, {QStringLiteral("A"), A_Code}, {QStringLiteral("K"), K_Code}})
                .toBool();
        if (used)
            ShowMsg(kMsgSerialDispatchedReturn);
        return used;
    }
    return false;
}

bool OpenRegisteredInWorkArea(const QString& className, const QVariantMap& properties, QWidget* owner)
{
    std::unique_ptr<QWidget> f(CreateRegisteredForm(className, owner));
    if (!f)
        return false;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        f->setProperty(it.key().toLatin1().constData(), it.value());
    if (auto* d = qobject_cast<QDialog*>(f.get())) {
        ui::CentreInWorkArea(d);
        ui::ExecModal(*d);
    } else {
        ui::ExecScreenModal(f.release(), owner);
    }
    return true;
}

QLineEdit* NewShownBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QHBoxLayout* NewChosenBar(QWidget* parent, const QString& editText, const QString& deleteText, QLabel*& edit,
                          QLabel*& remove)
{
    auto* bar = new QHBoxLayout;
    edit = ui::Named(new QLabel(editText, parent), "HeaderEdit");
    remove = ui::Named(new QLabel(deleteText, parent), "HeaderDelete");
    for (QLabel* l : {edit, remove}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        bar->addWidget(l);
    }
    return bar;
}

QPushButton* AddConfirmRow(QWidget* dialog, QVBoxLayout* root, const QString& text)
{
    auto* row = new QHBoxLayout;
    auto* ok = ui::Named(new QPushButton(text, dialog), "BtnOk");
    ok->setAutoDefault(false);
    ui::SetButtonResult(*ok, QDialog::Accepted);
    row->addStretch();
    row->addWidget(ok);
    root->addLayout(row);
    return ok;
}

bool ChosenListCommand(QObject* o, QEvent* e, bool onList, const QLabel* edit, const QLabel* remove, QWidget* ok,
                       const std::function<void()>& change, const std::function<void()>& drop)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == edit || o == remove)) {
        o == edit ? change() : drop();
        return true;
    }
    if (!onList || e->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ok->setFocus();
        return true;
    case Qt::Key_F4:
        change();
        return true;
    case Qt::Key_F3:
        drop();
        return true;
    default:
        return false;
    }
}

} // namespace variants
