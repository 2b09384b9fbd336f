/*
 * Changes, deletes and creates goods from the choice dialog's header strip, working on the query
 * the caller handed over. An action passes the strip, busy and rights checks before it reads or
 * saves anything. Change and create exchange a record with a modal editor through dynamic
 * properties, and all three save through RunOperation. After a successful save the handed query is
 * brought up to date with its macros and bound values kept, since the caller goes on using that
 * same query. Change and create then look up the goods again by code, because rereading does not
 * keep the cursor's place.
 */
#include "goods/search/USearchKalaGoods.h"
#include "core/URecord.h"
#include "platform/db/StoredProc.h"
#include "goods/search/USearchKala.h"

#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "goods/UGoods.h"
#include "goods/UKala.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Modal.h"

#include <QDialog>
#include <QHash>
#include <QScopeGuard>
#include <QMetaObject>
#include <memory>

namespace {

const QString kWho = QStringLiteral("FSearchKala");
const QString kMsgEditorMissing = QStringLiteral("ويرايشگر کالا هنوز در اين نسخه در دسترس نيست");

// Gives the goods row the editor starts from, or an empty map when the code has no row. The left
// joins keep goods that have no unit or no web row.
QVariantMap goodsRow(const QString& code)
{
    db::Query q(&company());
    q.SetSQL(QStringLiteral("SELECT K.*, U.Name AS U_Name1, W.K_Pic AS Web_Pic, W.K__PicImgType AS Web_PicType "
                            "FROM dbo.KalaId K LEFT JOIN dbo.Unit1 U ON U.U_Code1 = K.U_Code1 "
                            "LEFT JOIN dbo.Kala_WebProp W ON W.K_Code = K.K_Code WHERE K.K_Code = :K_Code"));
    BindParams(q, {{"K_Code", code}});
    q.Open();
    QVariantMap m;
    if (q.IsEmpty())
        return m;
    // Under the spelling of the goods calls' arguments where a column has one (the
    // server gives its names folded), so that the editor reads "K_Name1".
    QHash<QString, QString> spelling;
    for (const TOperation* op : {&kEditKala, &kNewKala})
        for (const TArg& a : op->args)
            spelling.insert(a.field.toLower(), a.field);
    for (const char* extra : {"U_Name1", "Active", "K_ProviderKind", "K_Type", "K_GI", "K_PropID1", "K_PropID2", "K_PropID3",
                              "K_PropID4", "K_PropID5", "K_Desc", "K_Note", "Barcode", "M_Code", "K_Name2"})
        spelling.insert(QString::fromLatin1(extra).toLower(), QString::fromLatin1(extra));
    // Map keys are case-sensitive, so the name is looked up in lower case and stored in the listed
    // spelling: k_name2 becomes K_Name2. A column with no listed spelling keeps the query's own
    // name.
    for (const QString& f : q.FieldNames())
        m.insert(spelling.value(f.toLower(), f), q.FieldByName(f).Value());
    // Nulls of the three list prices read as 0; the picture and its kind are the web row's.
    for (const char* p : {"K_PrKH", "K_PrFo", "K_PrRe"})
        if (m.value(QString::fromLatin1(p)).isNull())
            m.insert(QString::fromLatin1(p), 0);
    const QString kind = m.value(QStringLiteral("Web_PicType")).toString();
    const QByteArray pic = m.value(QStringLiteral("Web_Pic")).toByteArray();
    // The kind is tested only when there are picture bytes, and without regard to case: "JPG"
    // passes, while bytes with an empty kind throw.
    if (!pic.isEmpty() && !QStringList{"jpg", "png", "gif", "bmp"}.contains(kind.toLower()))
        throw std::runtime_error(kMsgPictureLoadKind.toStdString());
    m.insert(QStringLiteral("K_Pic"), pic);
    m.insert(QStringLiteral("ImgType"), kind);
    m.remove(QStringLiteral("Web_Pic"));
    m.remove(QStringLiteral("Web_PicType"));
    return m;
}

// Returns null when the form is not registered, after a message, or when the created form is not a
// QDialog, without one. The caller takes ownership of the result.
QDialog* openEditor(QWidget* owner, const char* formKind)
{
    if (!IsFormRegistered(QStringLiteral("TFKala_NE"))) {
        ShowMsg(kMsgEditorMissing);
        return nullptr;
    }
    auto* editor = qobject_cast<QDialog*>(CreateRegisteredForm(QStringLiteral("TFKala_NE"), owner));
    if (!editor)
        return nullptr;
    // A configured width up to 800 is used as it is, a larger one loses 100: 1024 gives 924.
    const int width = Installation().StdFormWidth < 801 ? Installation().StdFormWidth : Installation().StdFormWidth - 100;
    editor->setMinimumWidth(width);
    editor->resize(width, editor->height());
    editor->setProperty("FormKind", QString::fromLatin1(formKind));
    // Called by name because the editor is known here only as a QDialog. On the same thread the
    // call is direct, so FormInit has finished before the caller sets the record and the locks.
    QMetaObject::invokeMethod(editor, "FormInit");
    return editor;
}

// Copies only the keys present, so a field the editor left out stays absent and the later Has
// tests can tell it from an empty one.
TRecord recordOf(const QVariantMap& m)
{
    TRecord r;
    for (auto it = m.begin(); it != m.end(); ++it)
        r.Set(it.key(), it.value());
    return r;
}

// Compares addresses, not contents. reopenHanded takes membership to mean that RefreshMsKalaInFDM1
// has already reread the query, so a query that call does not reread must not be listed.
bool isShared(const db::DataSet* ds)
{
    if (!FDM1)
        return false;
    for (const db::DataSet* q : {static_cast<db::DataSet*>(&FDM1->MsKalaExits), static_cast<db::DataSet*>(&FDM1->MsKalaExistsForEdit),
                                 static_cast<db::DataSet*>(&FDM1->MsKalaExistsToGhabz),
                                 static_cast<db::DataSet*>(&FDM1->MsKalaExistsForEditGhabz),
                                 static_cast<db::DataSet*>(&FDM1->MsKalaExistsForFZ),
                                 static_cast<db::DataSet*>(&FDM1->MsKalaExistsForEditFZ),
                                 static_cast<db::DataSet*>(&FDM1->MsqTransKala), static_cast<db::DataSet*>(&FDM1->MsTrans_MC)})
        if (q == ds)
            return true;
    return false;
}

// Reads the handed query again with the conditions it had (the caller's Filter and the
// side panel's condition stay), the shared copies refreshed first.
void reopenHanded(db::Query* ds, bool refreshShared)
{
    if (!ds)
        return;
    // Saved before the shared refresh and the close, so that what is put back is what the query
    // had on entry.
    const db::SqlText gi = ds->Macro(u"GI_Condition"), filter = ds->Macro(u"Filter");
    // The side panel's values go with its condition.
    QList<std::pair<QString, QVariant>> values;
    for (qsizetype i = 0; i < ds->Params().Count(); ++i)
        if (ds->Params()[i].Name().startsWith(u"SK_", Qt::CaseInsensitive))
            values.append({ds->Params()[i].Name(), ds->Params()[i].Value()});
    if (refreshShared && FDM1)
        FDM1->RefreshMsKalaInFDM1();
    // The reopening is skipped only for an active shared query without conditions that was just
    // refreshed, which would otherwise be read twice. With refreshShared false it always happens.
    if (!isShared(ds) || !refreshShared || !gi.IsEmpty() || !filter.IsEmpty() || !ds->Active()) {
        ds->Close();
        ds->SetMacro(u"GI_Condition", gi);
        ds->SetMacro(u"Filter", filter);
        // Values are set after the macros because the SK_ parameters belong to the condition's
        // text. A name no longer found is passed over.
        for (const auto& [name, value] : values)
            if (db::Param* p = ds->Params().Find(name))
                p->SetValue(value);
        ds->Open();
    }
}

} // namespace

QVariantMap SearchKalaEditorLocks(const QString& code)
{
    db::StoredProc q(&company());
    q.SetStoredProcName(QStringLiteral("GoodsItemState"));
    BindParams(q, {{"K_Code", code}});
    q.Open();
    const bool own = q.FieldByName(u"Source").AsString() != u"E";
    // Only Source "E" can carry an agreement; any other value counts as own goods. So own goods
    // lock their source through Held and never lock the supplier, while "E" with HasLink locks
    // both.
    const bool agreement = !own && q.FieldByName(u"HasLink").AsBoolean();
    QString list = q.FieldByName(u"Warehouses").AsString();
    // Drops the first and last character, the enclosing separators: ",3,7," becomes "3,7" and then
    // two entries. The empty case is handled apart below, since splitting an empty string would
    // give one empty entry.
    list = list.mid(1, list.size() - 2);
    return {{QStringLiteral("VariantsLocked"), q.FieldByName(u"Moved").AsBoolean()},
            {QStringLiteral("DormancyLocked"), q.FieldByName(u"Active").AsBoolean() && q.FieldByName(u"HasStock").AsBoolean()},
            {QStringLiteral("SourceLocked"), (own && q.FieldByName(u"Held").AsBoolean()) || agreement},
            {QStringLiteral("SupplierLocked"), agreement},
            {QStringLiteral("Warehouses"), list.isEmpty() ? QStringList() : list.split(u',')}};
}

void TFSearchKala::cxHeader1SectionClick(int index)
{
    if (!stripEnabled() || busy_)
        return;
    // The editor and the questions run their own event loops, so a key could start a second action
    // meanwhile; the flag refuses it. The scope guard clears it on every return and on an
    // exception.
    busy_ = true;
    const auto done = qScopeGuard([this] { busy_ = false; });
    const TAccess& a = UserAccess;
    // Any index other than 0 and 1 is treated as create, here and in the branches below.
    const bool right = index == 0 ? a.F_Kala.Has(TypeKalaForm::K_Edit)
                       : index == 1 ? a.F_Kala.Has(TypeKalaForm::K_Delete)
                                    : a.F_Kala.Has(TypeKalaForm::K_Create);
    if (!right) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    grid::GridView* view = ActiveView();
    auto focusGrid = [view] {
        if (view)
            view->setFocus();
    };
    // Covers no query, a closed one and one without rows. Create does not ask, so goods can be
    // created from an empty list.
    const bool empty = !DsKala || !DsKala->Active() || DsKala->IsEmpty();

    if (index == 0) {   // change
        if (empty)
            return;
        const QString code = DsKala->FieldByName(u"K_Code").AsString();
        QVariantMap row;
        QVariantMap locks;
        // Row and locks are both read before the editor is built, so a failed read opens nothing.
        if (!TryDatabase(kWho, QString(), [&] {
                row = goodsRow(code);
                locks = SearchKalaEditorLocks(code);
            }))
            return;
        std::unique_ptr<QDialog> editor(openEditor(this, "FKala_Edit"));
        if (!editor)
            return;
        editor->setProperty("OldBarCode", row.value(QStringLiteral("Barcode")).toString());
        editor->setProperty("KalaLocks", locks);
        editor->setProperty("KalaRecord", row);
        if (ui::ExecModal(*editor) != mrOk)
            return;
        TRecord r = recordOf(editor->property("KalaRecord").toMap());
        const QString shown = r.Text(u"K_Code").trimmed();
        // Tested before saving: if the code that came back from the editor is not among the
        // query's rows, the action ends with nothing saved. On success the cursor stands on that
        // row.
        if (!DsKala->Locate(u"K_Code", shown)) {
            ShowMsg(kMsgSearchKalaWrongCode);
            focusGrid();
            return;
        }
        r.Set(QStringLiteral("UserCode"), Session().UserCode.trimmed());
        // The call is built after UserCode is set, since it is made from the record. The failure
        // text is changed on this local operation, not on kEditKala.
        TOperation op = GoodsCall(kEditKala, r);
        op.failure = kMsgSearchKalaEditUnhandled;
        op.failureCode = true;
        const TOpResult res = RunOperation(op, r, kWho);
        if (!res.Ok())
            return;
        if (r.Has(u"K_Pic"))
            StoreGoodsPicture(shown, r.Value(u"K_Pic").toByteArray(), kWho);
        RefreshGoodsLists();
        // False leaves out RefreshMsKalaInFDM1 and forces the handed query itself to be reread.
        reopenHanded(DsKala, false);
        DsKala->Locate(u"K_Code", shown);
        ShowMsg(kMsgSearchKalaEdited);
        // No activity is written without a user code. The price lines come from the reread query,
        // and a column it lacks adds no line.
        if (!Session().UserCode.trimmed().isEmpty()) {
            QString text = QStringLiteral("اصلاح مشخصات کالا : ") + r.Text(u"K_Name1").trimmed();
            for (const char* f : {"List_PrRe", "List_PrFo"})
                if (const db::Field* p = DsKala->FindField(QString::fromLatin1(f)))
                    text += QStringLiteral(" \r\nNewRE=") + p->AsString();
            SabteUserActivity(Session().UserCode.trimmed().toInt(), AcKindEdit, text, shown);
        }
        return;
    }

    if (index == 1) {   // delete
        if (empty)
            return;
        // The row under the cursor when the key was pressed: the question's closing must
        // not move the choice to another goods item.
        const QString code = DsKala->RecNo() == 0 ? QString() : DsKala->FieldByName(u"K_Code").AsString();
        const db::Field* gi = DsKala->FindField(u"K_GI");
        QString group = gi ? gi->AsString().left(2) : QString();
        // An independent branch may delete only from group 95 up: K_GI "9512" gives 95 and passes,
        // "9412" gives 94 and is refused. When K_GI is missing or empty the database is asked; if
        // that fails too, the group stays empty, does not parse, and the deletion is refused.
        if (Installation().BranchRole == TBranchRole::IndependentBranch) {
            if (group.isEmpty())
                TryDatabase(kWho, QString(), [&] {
                    group = FunctionValue(company(), QStringLiteral("GoodsItemGroup"), {{"K_Code", code}}).toString();
                });
            bool ok = false;
            const int g = group.toInt(&ok);
            if (!ok || g < 95) {
                ShowMsg(kMsgSearchKalaCentreGroup);
                return;
            }
        }
        if (!AskYesNo(kMsgSearchKalaAskDelete))
            return;
        if (code.isEmpty()) {
            ShowMsg(kMsgSearchKalaNothingToDelete);
            focusGrid();
            return;
        }
        const TRecord r{{QStringLiteral("K_Code"), code}};
        const TOpResult res = RunOperation(kDelKala, r, kWho);
        if (res.Ok() && res.code == 1) {
            // The deleted row must not stay choosable: the shared lists and the handed
            // query are read again, the handed one with the caller's conditions.
            TryDatabase(kWho, QString(), [&] { reopenHanded(DsKala, true); });
            ShowMsg(kMsgSearchKalaDeleted);
        }
        focusGrid();
        return;
    }

    // create
    std::unique_ptr<QDialog> editor(openEditor(this, "Fkala_New"));
    if (!editor)
        return;
    editor->setProperty("OldBarCode", QString());
    if (ui::ExecModal(*editor) != mrOk)
        return;
    TRecord r = recordOf(editor->property("KalaRecord").toMap());
    // The kind is judged from the bytes, before the operation runs, so an unknown picture stops
    // the creation with nothing saved.
    if (r.Has(u"K_Pic") && !r.Value(u"K_Pic").toByteArray().isEmpty() && PictureKind(r.Value(u"K_Pic").toByteArray()).isEmpty())
        throw std::runtime_error(kMsgPictureSaveKind.toStdString());
    // Fills in only a missing field; a false set by the editor is kept.
    if (!r.Has(u"VisibilityOnFactorSearch"))
        r.Set(QStringLiteral("VisibilityOnFactorSearch"), true);
    TOperation op = GoodsCall(kNewKala, r);
    op.failure.clear();   // an unlisted status shows nothing, nor does a creation
    op.outcomes.removeIf([](const TOutcome& o) { return o.code > 0; });
    op.failureCode = false;
    const TOpResult res = RunOperation(op, r, kWho);
    // The positive outcomes were removed above, so the status itself is tested: anything but 1
    // ends here without a reread.
    if (!res.Ok() || res.code != 1)
        return;
    const QString code = r.Text(u"K_Code").trimmed();
    // Visibility is granted before the lists are reread. The two steps are tried separately, so
    // that a failed grant does not prevent the reread.
    TryDatabase(kWho, QString(), [&] { GrantGoodsVisibility(code); });
    TryDatabase(kWho, QString(), [&] { reopenHanded(DsKala, true); });
    // The reread may have failed and left the query closed. The result of Locate is ignored, as
    // the kept conditions may exclude the new goods.
    if (DsKala && DsKala->Active())
        DsKala->Locate(u"K_Code", code);
}
