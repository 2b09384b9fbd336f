/*
 * Builds the dialog for one person's contact details, checks what was typed against the rows of
 * dbo.Telephone, and hands the result over as a record. The constructor lays out the boxes, most
 * of them bound to a column name through Fields, while the birth date and the job group are
 * handled by hand. CheckContactInput judges the boxes and Entries turns them into column values;
 * neither writes to the database. RegisterPhoneBookScreens registers the dialog and fills
 * PhoneBookPeer, through which other code prepares it and reads it without knowing its class.
 */
#include "admin/UTelPhone_NE.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPhoneBookPeer.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Boxes.h"
#include "shell/UDefined_Value.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPhoneBookWho = QStringLiteral("FTelPhone_NE");
// The backslash makes the hyphen a literal character to be typed, not the sign of a range.
const QString kPhoneDigits = QStringLiteral("0-9\\-");
const QString kWebLetters = QStringLiteral("A-Za-z@.");

// The returned form layout already belongs to the new group box, so it can go straight to
// RowsInto, and the rows made after that land in this group.
QFormLayout* contactGroup(QWidget* owner, QGridLayout* into, const QString& title, int row, int column, int rowSpan = 1,
                          int columnSpan = 1)
{
    auto* g = new QGroupBox(title, owner);
    into->addWidget(g, row, column, rowSpan, columnSpan);
    return new QFormLayout(g);
}

// Numbers and Latin addresses must read from the left inside a right-to-left dialog; AlignAbsolute
// stops Qt from mirroring the left alignment. The box is returned so that the call can wrap its
// construction.
QLineEdit* phoneBox(QLineEdit* e)
{
    e->setLayoutDirection(Qt::LeftToRight);
    e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return e;
}

// Blank text becomes a null QVariant, which the database takes as NULL: "  " gives NULL, " 12 "
// gives "12". CheckContactInput and Entries both use it, so a blank mobile is compared in the same
// form in which it is handed over.
QVariant contactText(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

TFTelPhone_NE::TFTelPhone_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FTelPhone_NE"));
    setWindowTitle(QStringLiteral("مشخصات اشخاص "));
    // The personal details beside the work place and the home, the note under them.
    auto* root = new QVBoxLayout(this);
    auto* groups = new QGridLayout;
    root->addLayout(groups);

    RowsInto(contactGroup(this, groups, QStringLiteral("               مشخصات شخصي:"), 0, 0, 2, 1));
    // The second argument is the column name under which Fields.Store later returns the box's
    // text, so it must match what the receiver of Entries expects.
    E_Name = Row(QStringLiteral("نام و فاميل:"), QStringLiteral("Name"), ui::Named(new QLineEdit(this), "E_Name"), TFieldKind::Text);
    E_Name->setMaxLength(50);
    E_BirthDate = ui::Named(new ui::SolarDateEdit(this), "E_BirthDate");
    phoneBox(E_BirthDate);
    // Added without a column name, as the job group is below, so Entries has to set BierthDate and
    // Title itself.
    AddRow(QStringLiteral("تاريخ تولد :"), E_BirthDate);
    E_Tel1 = Row(QStringLiteral("تلفن اول:"), QStringLiteral("Tel_1"), phoneBox(ui::Named(new ui::LatinEdit(this, 15, kPhoneDigits), "E_Tel1")),
                 TFieldKind::Latin);
    E_Mobile = Row(QStringLiteral("هــــــمراه :"), QStringLiteral("Mobile"),
                   phoneBox(ui::Named(new ui::LatinEdit(this, 15, kPhoneDigits), "E_Mobile")), TFieldKind::Latin);
    E_Tel2 = Row(QStringLiteral("تلفن دوم:"), QStringLiteral("Tel_2"), phoneBox(ui::Named(new ui::LatinEdit(this, 15, kPhoneDigits), "E_Tel2")),
                 TFieldKind::Latin);
    E_Fax = Row(QStringLiteral("فـــکس:"), QStringLiteral("fax"), phoneBox(ui::Named(new ui::LatinEdit(this, 15, kPhoneDigits), "E_Fax")),
                TFieldKind::Latin);
    E_Site = Row(QStringLiteral("سايــــــت:"), QStringLiteral("Site"), phoneBox(ui::Named(new ui::LatinEdit(this, 50, kWebLetters), "E_Site")),
                 TFieldKind::Latin);
    E_Mail = Row(QStringLiteral("پست الکترونيک:"), QStringLiteral("Mail"),
                 phoneBox(ui::Named(new ui::LatinEdit(this, 50, kWebLetters), "E_Mail")), TFieldKind::Latin);

    RowsInto(contactGroup(this, groups, QStringLiteral("               محل کار : "), 0, 1));
    E_Company = Row(QStringLiteral("نام :"), QStringLiteral("Company"), ui::Named(new QLineEdit(this), "E_Company"), TFieldKind::Text);
    E_Company->setMaxLength(50);
    C_Title = ui::Named(new QComboBox(this), "C_Title");
    C_Title->setToolTip(QStringLiteral("نام گروه"));
    B_Title = ui::Named(new QPushButton(QStringLiteral("..."), this), "B_Title");
    // Without focus the button stays out of the keyboard path; F2 does the same work from the
    // keys.
    B_Title->setFocusPolicy(Qt::NoFocus);
    B_Title->setFixedWidth(28);
    B_Title->setToolTip(QStringLiteral("F2"));
    auto* titleRow = new QWidget(this);
    auto* tr = new QHBoxLayout(titleRow);
    tr->setContentsMargins(0, 0, 0, 0);
    tr->addWidget(C_Title, 1);
    tr->addWidget(B_Title);
    AddRow(QStringLiteral("گروه شغلي :"), titleRow);
    E_JobTitle = Row(QStringLiteral("عنوان شغلي :"), QStringLiteral("Job_Title"), ui::Named(new QLineEdit(this), "E_JobTitle"), TFieldKind::Text);
    E_JobTitle->setMaxLength(50);
    E_TelCompany = Row(QStringLiteral("تلفن :"), QStringLiteral("Tel_Comany"),
                       phoneBox(ui::Named(new ui::LatinEdit(this, 15, kPhoneDigits), "E_TelCompany")), TFieldKind::Latin);
    E_CompanyAdd = Row(QStringLiteral("آدرس :"), QStringLiteral("Company_Add"), ui::Named(new QLineEdit(this), "E_CompanyAdd"), TFieldKind::Text);
    E_CompanyAdd->setMaxLength(220);

    RowsInto(contactGroup(this, groups, QStringLiteral("               منزل : "), 1, 1));
    E_TelHome = Row(QStringLiteral("تلفن :"), QStringLiteral("Tel_Home"), phoneBox(ui::Named(new ui::LatinEdit(this, 15, kPhoneDigits), "E_TelHome")),
                    TFieldKind::Latin);
    E_HomeAdd = Row(QStringLiteral("آدرس :"), QStringLiteral("Home_Add"), ui::Named(new QLineEdit(this), "E_HomeAdd"), TFieldKind::Text);
    E_HomeAdd->setMaxLength(220);

    RowsInto(contactGroup(this, groups, QStringLiteral("توضيحات : "), 2, 0, 1, 2));
    E_Note = Row(QStringLiteral("شرح :"), QStringLiteral("Note"), ui::Named(new QLineEdit(this), "E_Note"), TFieldKind::Text);
    E_Note->setMaxLength(245);
    root->addWidget(ButtonRow());
    // Has to follow the creation of the last box, since it widens only the line edits that exist
    // by now.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setMinimumWidth(200);
    // 170 plus the 28 of B_Title beside it comes close to the 200 of the other boxes.
    C_Title->setMinimumWidth(170);

    // Enter goes through the boxes in this order, then to OK.
    QWidget* order[] = {E_Name, E_BirthDate, E_Tel1, E_Mobile, E_Tel2, E_Fax, E_Site, E_Mail, E_Company, C_Title,
                        E_JobTitle, E_TelCompany, E_CompanyAdd, E_TelHome, E_HomeAdd, E_Note, B_Ok};
    // Links neighbours pairwise from the front, so a new box needs only its place in the array.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    SetFirstBox(E_Name);
    connect(B_Title, &QPushButton::clicked, this, &TFTelPhone_NE::SelectJobGroup);
    LoadJobGroups();
}

// Refills the job groups and selects the one named by choose. With groups A and B, "B" selects
// index 1; an unknown "C" or an empty choose falls back to index 0, and an empty list leaves -1.
void TFTelPhone_NE::LoadJobGroups(const QString& choose)
{
    QStringList groups;
    TryDatabase(kPhoneBookWho, {}, [&] {
        const db::Result r = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT Note FROM dbo.Defined_Value WHERE Kind = 14 ORDER BY Num, ID"));
        for (const QVariantList& row : r.rows)
            groups << row.value(0).toString();
    });
    C_Title->clear();
    C_Title->addItems(groups);
    const int at = choose.isEmpty() ? -1 : C_Title->findText(choose);
    C_Title->setCurrentIndex(at >= 0 ? at : (groups.isEmpty() ? -1 : 0));
}

void TFTelPhone_NE::SelectJobGroup()
{
    TFDefined_Value f(this);
    f.Defined_Value_Type = DFT_Guys_Asnaf;
    if (f.ShowModal() != mrOk) {
        // The list is read again even after a cancel, as its values may have changed meanwhile;
        // the current choice is kept if it is still there.
        LoadJobGroups(C_Title->currentText());
        return;
    }
    QString v;
    f.GetValue(v);
    LoadJobGroups(v);
    // LoadJobGroups falls back to the first group when v is not among the rows read, so a
    // differing current text means v is missing. It is then appended and selected, so the user's
    // pick is not silently replaced.
    if (!v.isEmpty() && C_Title->currentText() != v) {
        C_Title->addItem(v);
        C_Title->setCurrentIndex(C_Title->count() - 1);
    }
    C_Title->setFocus();
}

// Stops at the first box that fails, so one message is shown at a time. Name, first telephone and
// job group are required; the birth date and the mail address are checked only when filled in.
bool TFTelPhone_NE::CheckContactInput()
{
    const QString name = E_Name->text();
    if (name.trimmed().isEmpty())
        return Refuse(E_Name, QStringLiteral("نام شخص را وارد کنيد"));
    // The contact itself is not counted, save at the point of sale, where every one is.
    const int self = Installation().AppExeName.compare(u"QXPOS", Qt::CaseInsensitive) == 0 ? -1 : GuyCode;
    const auto exists = [&](const QString& condition, const QVariantList& values) {
        bool found = false;
        TryDatabase(kPhoneBookWho, {}, [&] {
            // The excluded AutoID takes the placeholder after the condition's own: $3 for the name
            // check with two values, $2 for the telephone check with one. Conditions must
            // therefore number theirs from $1 without gaps.
            found = FDM1->MSConnection1
                        .ExecuteValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.Telephone WHERE %1 AND AutoID <> $%2)")
                                          .arg(condition)
                                          .arg(values.size() + 1),
                                      QVariantList(values) << self)
                        .toBool();
        });
        return found;
    };
    // A name may repeat as long as the mobile differs. IS NOT DISTINCT FROM treats two NULLs as
    // equal, so two people of the same name without a mobile count as duplicates; a plain = would
    // never match them.
    if (exists(QStringLiteral("dbo.FarsiFold(Name) = dbo.FarsiFold($1) AND Mobile IS NOT DISTINCT FROM $2"),
               {name, contactText(E_Mobile->text())}))
        return Refuse(E_Name, QStringLiteral("نام شخص وارد شده تکراري مي باشد.لطفا دوباره وارد نمائيد."));
    const QString birth = E_BirthDate->Date();
    if (!birth.isEmpty() && !IsValidFarsiDate(E_BirthDate->text().trimmed()))
        return Refuse(E_BirthDate, QStringLiteral("تاريخ تولد را درست وارد کنيد"));
    if (E_Tel1->text().trimmed().isEmpty())
        return Refuse(E_Tel1, QStringLiteral("تلفن را وارد کنيد"));
    if (exists(QStringLiteral("Tel_1 = $1"), {E_Tel1->text()}))
        return Refuse(E_Tel1, QStringLiteral("شماره تلفن وارد شده تکراري است.لطفا دوباره وارد نمائيد."));
    if (!E_Mail->text().trimmed().isEmpty() && !E_Mail->text().contains(u'@'))
        return Refuse(E_Mail, QStringLiteral("پست الکترونيک را درست وارد کنيد"));
    // LoadJobGroups selects a group whenever there is one, so this is met when the list is empty
    // or the chosen group's text is blank.
    if (C_Title->currentText().trimmed().isEmpty()) {
        Refuse(C_Title, QStringLiteral("گروه شغلي را درست انتخاب نماييد"));
        C_Title->showPopup();
        return false;
    }
    return true;
}

// Passes each bound box through contactText, so blanks become null, then sets the columns that
// need other treatment.
TRecord TFTelPhone_NE::Entries() const
{
    TRecord r;
    Fields.Store(r);
    TRecord out;
    for (const QString& n : r.Names())
        out.Set(n, contactText(r.Text(n)));
    // These two are set again as plain trimmed text, so they are never null here, even when blank.
    out.Set(QStringLiteral("Name"), E_Name->text().trimmed());
    out.Set(QStringLiteral("Tel_1"), E_Tel1->text().trimmed());
    const QString birth = E_BirthDate->text().trimmed();
    // FarsiStrToDate is reached only with a date that passed the check; an empty, all-zero or
    // invalid one is handed over as null.
    const bool date = !E_BirthDate->Date().isEmpty() && birth != QStringLiteral("0000/00/00") && IsValidFarsiDate(birth);
    out.Set(QStringLiteral("BierthDate"), date ? QVariant(FarsiStrToDate(birth)) : QVariant());
    out.Set(QStringLiteral("Title"), contactText(C_Title->currentText()));
    return out;
}

void TFTelPhone_NE::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        SelectJobGroup();
        return;
    }
    TEditDialog::keyPressEvent(e);
}

// Must run before PhoneBookPeer is used, since the functions it offers are set here.
void RegisterPhoneBookScreens()
{
    RegisterScreen<TFTelPhone_NE>(kPhoneBookDialogClass);
    // The cast is unchecked: the peer's functions may only be given a dialog created as
    // TFTelPhone_NE. The lambdas below capture this helper by value because they outlive this
    // function.
    auto dialog = [](QDialog& d) -> TFTelPhone_NE& { return static_cast<TFTelPhone_NE&>(d); };
    PhoneBookPeer() = TPhoneBookPeer{
        .prepareNew =
            [dialog](QDialog& d, const QString& caption, const TRecord& filled) {
                TFTelPhone_NE& f = dialog(d);
                // Clears the code of any earlier contact, so that CheckContactInput does not leave
                // that contact's row out of its duplicate search.
                f.GuyCode = 0;
                f.setWindowTitle(caption);
                f.Fields.Load(filled);
            },
        .entries = [dialog](QDialog& d) { return dialog(d).Entries(); },
    };
}
