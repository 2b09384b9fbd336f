#pragma once
// The sections and shelves of one warehouse: the tree TF_AnbarPart (sections at the root,
// shelves under them) on its definition page (new section F2, new shelf Ctrl+F2, rename
// F4, delete F3) or its choice page (a node chosen with Enter or a double click; with
// KindForm false a section that has shelves is refused), and the create-and-edit dialog
// TF_AnbarPart_NE, which writes nothing. The procedures New_AnbarPart and Del_AnbarPart
// write the tree; a rename is written directly (db/company/layer/064_warehouse_parts.sql).
//
// An opener sets AnbarId, AnbarName, KindForm and Page ("Define" or "Choice") before
// showing it (the warehouse list sets them as properties through the registry), and after
// a choice that closed with OK reads AP_ID, AP_Name and AP_HasChild.

#include "core/UMessages.h"
#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TF_AnbarPart : public TQxDialog {
    Q_OBJECT
    Q_PROPERTY(QString AnbarId MEMBER AnbarId)
    Q_PROPERTY(QString AnbarName MEMBER AnbarName)
    Q_PROPERTY(bool KindForm MEMBER KindForm)
    Q_PROPERTY(QString Page READ pageName WRITE setPageName)
public:
    enum class TPage { Define, Choice };
    explicit TF_AnbarPart(QWidget* owner = nullptr);

    QString AnbarId;
    QString AnbarName;
    bool KindForm = false;        // choice page: true, any node may be chosen
    TPage PageKind = TPage::Define;
    // The node chosen (after OK on the choice page).
    int AP_ID = 0;
    QString AP_Name;
    bool AP_HasChild = false;

    db::Query MsPart;             // AP_ID, AP_Name, AP_Under, AP_HasChild of the warehouse (:A_Code)
    QLineEdit* E_Search;          // incremental search of the names
    grid::TreeGridView* Tree;
    QPushButton* B_New;           // "جدید  F2" with its menu
    QPushButton* B_Edit;          // "اصلاح   F4"
    QPushButton* B_Delete;        // "حذف   F3"
    QPushButton* B_Back;          // "بازگشت   Esc"
    QPushButton* B_Choose;        // "انتخـــــــــاب"

    // The page shown: the tree to define, or to choose a node.
    void SetPage(TPage page);
    void ReloadTree();
    void NewSection();
    void NewShelf();
    void EditNode();
    void DeleteNode();
    void Choose();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void FormShow() override;

private:
    QString pageName() const;
    void setPageName(const QString& name);
    void applyPage();
    bool hasNodes() const;
    void reloadAt(const QVariant& id);
};

class TF_AnbarPart_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TF_AnbarPart_NE(QWidget* owner = nullptr);

    QLabel* L_AnbarName;
    QStackedWidget* Pages;
    QWidget* Tb_Section;          // "بخش انبـــار :"
    QLineEdit* E_SectionName;     // "نـــــــام  :"
    QWidget* Tb_Shelf;            // "قفسه انبــــار :"
    ui::LookupBox* L_Section;     // "انتخاب بخش:"
    QLineEdit* E_ShelfName;       // "نـــــام قفسه :"
    db::Query MsSections;         // AP_ID, AP_Name of the warehouse's sections (:A_Code)

    // Which page, for the warehouse; a shelf's section preset (0: none) and locked.
    void ShowSectionPage(const QString& anbarCode, const QString& anbarName, const QString& name);
    void ShowShelfPage(const QString& anbarCode, const QString& anbarName, int section, const QString& name,
                       bool sectionLocked);
    bool IsShelfPage() const;
    QString EnteredName() const;
    int ChosenSection() const;

    bool Validate() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void prepare(const QString& anbarCode, const QString& anbarName);
};

void RegisterAnbarPartScreens();

inline const QString kMsgPartSectionTaken = QStringLiteral("در يك انبار نام بخش نمي تواند تكراري باشد");
inline const QString kMsgPartShelfTaken = QStringLiteral("در يك انبار نام قفسه نمي تواند تكراري باشد");
inline const QString kMsgPartSectionMade = QStringLiteral("ايجاد بخش با موفقيت انجام شد");
inline const QString kMsgPartShelfMade = QStringLiteral("ايجاد قفسه با موفقيت انجام شد");
inline const QString kMsgPartHasShelves =
    QStringLiteral("براي حذف اين غرفه ابتدا بايد قفسه هاي تعديف شده براي آن را حذف كنيد");
inline const QString kMsgPartInUse = QStringLiteral("از اين قفسه در انبار استفاده شده است و شما قادر به حذف نمي باشيد ");
inline const QString& kMsgPartDeleted = kMsgDeleteDone;
inline const QString kMsgPartChooseShelf =
    QStringLiteral("بخش انتخابي شما داراي قفسه است . بايد يكي از قفسه ها را انتخاب كنيد");
inline const QString kMsgPartNameTaken = QStringLiteral("نام بخش يا قفسه نمي تواند تكراري باشد\n");
inline const QString& kMsgPartRenamed = kMsgEditDone;
