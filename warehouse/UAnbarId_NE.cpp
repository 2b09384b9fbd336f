/*
 * Runs the entry of a warehouse's name, keeper and stock control, and lets the user create a
 * keeper without leaving it. The constructor ties the three boxes to their columns through Fields;
 * the warehouse itself is not saved here. The keeper list is read from MsPersonnel, and
 * reloadPersonnel reads it again after a creation attempt. S_PersonnelClick calls
 * CreatePersonnelQuick, which opens the registered personnel dialog, collects its boxes by object
 * name, takes the next numeric code and runs kNewPersonnel.
 */
#include "warehouse/UAnbarId_NE.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USharedOperations.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"

#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Finds a child by object name and type: the result is null when no child has that name or when
// the child is not a W, so callers test it before use.
template <class W>
W* box(QWidget& form, const char* name)
{
    return form.findChild<W*>(QString::fromLatin1(name));
}

// The personnel dialog's boxes, by the names it gives them, and the columns they fill.
TFieldMap personnelFields(QWidget& form)
{
    // A box the dialog lacks is left out of the map, and its column then gets no value from Store.
    TFieldMap m;
    const std::pair<const char*, const char*> texts[] = {
        {"txtname", "P_NAME"}, {"txtfaname", "P_FNAME"},  {"txtmeli", "P_NCode"},         {"txttell", "P_TEL"},
        {"txtmob", "P_MOBILe"}, {"memoaddres", "P_ADD"}, {"txtinsuNO", "P_IssueCode"}, {"txtnationality", "P_Nation"}};
    // The lookup asks for a plain QWidget because the boxes may be of different classes; the field
    // kind tells the map how to read them.
    for (const auto& [name, column] : texts)
        if (QWidget* w = box<QWidget>(form, name))
            m.Add(QString::fromLatin1(column), w, TFieldKind::Text);
    const std::pair<const char*, const char*> dates[] = {{"txtFwDate", "P_FWDate"}, {"txtBDate", "P_BDATE"}, {"txtEDate", "P_EDATE"}};
    for (const auto& [name, column] : dates)
        if (QWidget* w = box<QWidget>(form, name))
            m.Add(QString::fromLatin1(column), w, TFieldKind::SolarDate);
    const std::pair<const char*, const char*> flags[] = {
        {"chbtimeshift", "P_S_TIMESHIFT"}, {"chbActive", "P_IsActive"}, {"ChbVisitor", "P_IsMarketMan"}, {"ChbMessanger", "P_IsMessenger"}};
    for (const auto& [name, column] : flags)
        if (QWidget* w = box<QWidget>(form, name))
            m.Add(QString::fromLatin1(column), w, TFieldKind::Boolean);
    const std::pair<const char*, const char*> money[] = {{"CxSalaryRate", "P_SalaryRate"}, {"Rz_Value", "P_MarketManDefValue"}};
    for (const auto& [name, column] : money)
        if (QWidget* w = box<QWidget>(form, name))
            m.Add(QString::fromLatin1(column), w, TFieldKind::Money);
    if (QWidget* w = box<QWidget>(form, "currchildNO"))
        m.Add(QStringLiteral("P_ChildNo"), w, TFieldKind::Integer);
    if (QWidget* w = box<QWidget>(form, "QLSWork"))
        m.Add(QStringLiteral("P_LastWorkStatus"), w, TFieldKind::Choice);
    return m;
}

// The item chosen in one of the dialog's choices (-1 when it has none).
int itemIndex(QWidget& form, const char* name)
{
    // -1 stands both for a missing group and for a group without a choice; personnelRecord
    // compares with > 0, so either ends as false.
    if (auto* g = box<ui::RadioGroup>(form, name))
        return g->ItemIndex();
    return -1;
}

// What New_Personnel is called with, from the dialog's boxes after OK.
TRecord personnelRecord(QWidget& form, const QString& code)
{
    // The boxes are stored first and the fixed rules applied over them; in the other order Store
    // could overwrite the corrected values.
    TRecord r;
    personnelFields(form).Store(r);
    r.Set(QStringLiteral("P_CODE"), code);
    for (const char* column : {"P_NCode", "P_ADD"})
        if (r.Value(QString::fromLatin1(column)).isNull())
            r.Set(QString::fromLatin1(column), QString());
    r.Set(QStringLiteral("P_TITLE"), QVariant());
    // The item index becomes a flag: item 0 gives false and item 1 gives true.
    r.Set(QStringLiteral("P_S_TAAHOL"), itemIndex(form, "rdbgtaahol") > 0);
    r.Set(QStringLiteral("P_Sex"), itemIndex(form, "rdbgsex") > 0);
    // An empty or absent box counts as no children, so the column goes out as 0 and not as null.
    if (r.Value(u"P_ChildNo").isNull())
        r.Set(QStringLiteral("P_ChildNo"), 0);
    // The value belongs to a marketing person only: if the flag is off, an amount still standing
    // in Rz_Value is dropped.
    if (!r.Value(u"P_IsMarketMan").toBool())
        r.Set(QStringLiteral("P_MarketManDefValue"), QVariant());
    // Where the person's data were taken from: a party ("GUYS") or a shareholder ("SAHAM").
    const QString kind = form.property("PersonnelSourceKind").toString().trimmed().toUpper();
    // At most one of the two columns below receives the source code. With kind "guys " and source
    // "120", trimming and upper-casing give GUYS, so D_G_Code is "120" and D_Sh_Code is empty;
    // with another kind both are empty.
    const QString source = form.property("PersonnelSourceCode").toString().trimmed();
    r.Set(QStringLiteral("D_G_Code"), kind == u"GUYS" ? source : QString());
    r.Set(QStringLiteral("D_Sh_Code"), kind == u"SAHAM" ? source : QString());
    return r;
}

} // namespace

// Returns false when the dialog cannot be made, is cancelled, or the code query or the operation
// fails; newCode is written only on success and may be null.
bool CreatePersonnelQuick(QWidget* owner, const QString& who, QString* newCode)
{
    // The unique_ptr deletes the dialog on every return path. It has to live past ExecModal,
    // because personnelRecord reads the widgets after the user has confirmed.
    std::unique_ptr<QWidget> made(CreateRegisteredForm(QStringLiteral("TFPersonnel_NE"), owner));
    // The cast gives null both when the registry returned nothing and when the form is not a
    // QDialog, so one check covers the two cases.
    auto* dlg = qobject_cast<QDialog*>(made.get());
    if (!dlg) {
        ShowMsg(kMsgPersonnelUnavailable);
        return false;
    }
    // Both groups start on their first item, so an untouched dialog gives false for P_Sex and
    // P_S_TAAHOL.
    for (const char* name : {"rdbgsex", "rdbgtaahol"})
        if (auto* g = box<ui::RadioGroup>(*dlg, name))
            g->SetItemIndex(0);
    if (auto* e = box<QLineEdit>(*dlg, "txtEDate"))
        e->setText(DateToFarsiStr(sys::Clock::Today()));
    dlg->setWindowTitle(QStringLiteral("ايجاد پرسنل"));
    if (auto* pages = box<QTabWidget>(*dlg, "Not_Serch"))
        if (QWidget* create = pages->findChild<QWidget*>(QStringLiteral("CREATE")))
            pages->setCurrentWidget(create);
    if (QWidget* again = box<QWidget>(*dlg, "btnagainLoud"))
        again->hide();
    const bool ok = ui::ExecModal(*dlg) == QDialog::Accepted;
    // Done before the result is tested, so the shared personnel table is refreshed after a cancel
    // too.
    RefreshShared({&FDM1->TPersonnel}, who);
    if (!ok)
        return false;
    QString code;
    // The code is taken after OK, not when the dialog opens, so time spent typing does not age it.
    // Codes are compared as numbers: "9" and "10" give 11, where a text maximum would pick "9".
    // The pattern keeps out codes with other characters, which would break the cast, and without
    // any numeric code the result is 100001.
    if (!TryDatabase(who, kMsgInsertFailed, [&] {
            code = company()
                       .ExecScalar(QStringLiteral("SELECT coalesce(max(P_Code::bigint) + 1, 100001)::text FROM dbo.Personnel "
                                                  "WHERE P_Code ~ '^[0-9]+$'"))
                       .toString();
        }))
        return false;
    const TOpResult r = RunOperation(kNewPersonnel, personnelRecord(*dlg, code), who);
    // Refreshed again now that the operation has run, whatever its outcome.
    RefreshShared({&FDM1->TPersonnel}, who);
    if (!r.Ok())
        return false;
    if (newCode)
        *newCode = code;
    return true;
}

TFAnbarId_NE::TFAnbarId_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FAnbarId_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح انبار"));
    auto* root = new QVBoxLayout(this);

    // Name and keeper one above the other, the keeper's button beside its box.
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("نام انبار :"), this), 0, 0);
    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    E_Name->setMaxLength(45);
    E_Name->setMinimumWidth(300);
    boxes->addWidget(E_Name, 0, 1, 1, 2);
    boxes->addWidget(new QLabel(QStringLiteral("مسئول انبار :"), this), 1, 0);
    MsPersonnel.SetConnection(&company());
    // The father's name belongs to the personnel record of payroll; until it has one the
    // column stays empty.
    MsPersonnel.SetSQL(QStringLiteral("SELECT p.P_Code, p.P_Name, to_jsonb(p) ->> 'p_fname' AS P_FName FROM dbo.V_Personnel p "
                                      "WHERE p.P_IsActice ORDER BY p.P_Name"));
    // The keeper is optional, so the box can be cleared again; Validate asks about an empty one.
    L_Keeper = ui::Named(new ui::LookupBox(this), "L_Keeper");
    L_Keeper->SetClearable(true);
    L_Keeper->SetListSource(&MsPersonnel, QStringLiteral("P_Code"), QStringLiteral("P_Name"),
                            {{QStringLiteral("P_Name"), QStringLiteral("نام پرسنل")},
                             {QStringLiteral("P_FName"), QStringLiteral("نام پدر")},
                             {QStringLiteral("P_Code"), QStringLiteral("کد پرسنل")}});
    L_Keeper->view()->setMinimumWidth(380);
    boxes->addWidget(L_Keeper, 1, 1);
    S_Personnel = ui::Named(new QPushButton(QStringLiteral("+"), this), "S_Personnel");
    S_Personnel->setToolTip(QStringLiteral("ايجاد پرسنل جديد"));
    // Without this, Enter in the dialog could press this button and open the personnel dialog.
    S_Personnel->setAutoDefault(false);
    S_Personnel->setFixedWidth(S_Personnel->fontMetrics().height() * 2);
    boxes->addWidget(S_Personnel, 1, 2);
    boxes->setColumnStretch(1, 1);
    root->addLayout(boxes);
    connect(S_Personnel, &QPushButton::clicked, this, &TFAnbarId_NE::S_PersonnelClick);

    Rg_Ctrl = ui::Named(new ui::RadioGroup(QStringLiteral("آيا از نظر منفي شدن موجودي بر کالاهاي اين انبار کنترلي وجود داشنه باشد ؟"),
                                           {QStringLiteral("کنترل بر موجودي ندارد"), QStringLiteral("کنترل بر موجودي دارد")}, this),
                        "Rg_Ctrl");
    // The values follow the order of the captions: item 0 stores false and item 1 stores true in
    // CtrlMojodi.
    Rg_Ctrl->SetValues({false, true});
    Rg_Ctrl->SetItemIndex(0);
    root->addWidget(Rg_Ctrl);
    L_Note = ui::Named(new QLabel(QStringLiteral("توجه گردد که سطح کنترل موجودی بر انبار بالاتر از سطح کنترل موجودی بر کالا می باشد"),
                                  this),
                       "L_Note");
    L_Note->setWordWrap(true);
    root->addWidget(L_Note);
    root->addWidget(ButtonRow());
    B_Ok->setText(QStringLiteral("تاييد  Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف  Esc"));

    // The keys are the column names of the warehouse record, so a change here must match the rows
    // and procedures that use them.
    Fields.Add(QStringLiteral("A_Name"), E_Name, TFieldKind::Text)
        .Add(QStringLiteral("M_PCode"), L_Keeper, TFieldKind::Choice)
        .Add(QStringLiteral("CtrlMojodi"), Rg_Ctrl, TFieldKind::Choice);
    // Both boxes are watched so that eventFilter can turn Enter into a step to the next control.
    E_Name->installEventFilter(this);
    L_Keeper->installEventFilter(this);
    // Needs the connection, the SQL and the list source set above.
    reloadPersonnel();
    // A name of spaces alone does not count as something to lose.
    AskOnEscape([this] { return !E_Name->text().trimmed().isEmpty(); });
    SetFirstBox(E_Name);
}

void TFAnbarId_NE::reloadPersonnel()
{
    TryDatabase(objectName(), {}, [this] {
        // The chosen keeper is remembered before the query is closed and put back after the list
        // is filled; otherwise a reload could lose the user's choice.
        const QVariant keep = L_Keeper->KeyValue();
        MsPersonnel.Close();
        MsPersonnel.Open();
        L_Keeper->Reload();
        if (!keep.isNull())
            L_Keeper->SetKeyValue(keep);
    });
}

// A missing name ends the check at once. A missing keeper is only questioned: answering no lets
// the entry pass without one, while answering yes keeps the dialog open with the keeper list
// dropped down.
bool TFAnbarId_NE::Validate()
{
    if (E_Name->text().trimmed().isEmpty())
        return Refuse(E_Name, kMsgAnbarName);
    bool ok = true;
    if (Rg_Ctrl->ItemIndex() < 0) {
        Refuse(Rg_Ctrl, kMsgAnbarCtrlKind);
        ok = false;
    }
    if (!L_Keeper->HasChoice()) {
        if (AskYesNo(kAskAnbarKeeper)) {
            // With no personnel to pick from, the creation dialog comes first, so that the list
            // opened below can have an entry.
            if (MsPersonnel.RecordCount() == 0) {
                ShowMsg(kMsgDefineKeeperFirst);
                S_PersonnelClick();
            }
            L_Keeper->setFocus();
            L_Keeper->DropDown();
            return false;
        }
    }
    return ok;
}

void TFAnbarId_NE::S_PersonnelClick()
{
    QString code;
    const bool made = CreatePersonnelQuick(this, objectName(), &code);
    // Reloaded before the new code is set, because the box can only show a person its list
    // contains; it also runs when nothing was created.
    reloadPersonnel();
    if (!made)
        return;
    L_Keeper->SetKeyValue(code);
    L_Keeper->setFocus();
    L_Keeper->DropDown();
}

// Enter walks from the name to the keeper and on to the OK button. Returning true stops the key
// there, so it does not also reach the dialog and confirm too early; everything else goes to the
// base.
bool TFAnbarId_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == E_Name) {
                L_Keeper->setFocus();
                L_Keeper->DropDown();
                return true;
            }
            if (o == L_Keeper) {
                B_Ok->setFocus();
                return true;
            }
        }
    }
    return TEditDialog::eventFilter(o, e);
}

