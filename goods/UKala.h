#pragma once
// The goods management screen TFKala: the goods the user may see with their unit, section,
// group and supplier; the group, section and supplier filters (read again on the server);
// the local name and code searches (a code found only as a secondary code names its goods);
// selection mode with its marks and their count; activation and deactivation of all or of
// the marked goods; the change of group and section of the marked goods; the goods list
// print ("Rep_kala"), the labels ("ChapEtiket") and the barcode page of the shared dialog;
// the exports under the group's switch; the saved layout; the deletions (Del_Kala;1) one by
// one and in bulk. The editor (TFKala_NE) and the screens of later work are opened through
// the screen registry by class name, their items disabled while they are not registered.
//
// Restrictions: a year that takes no changes and branch mode leave the list to browse (new,
// edit, delete, the operations and the import off); a year that is not active and branch
// mode give the operations back with only the scale items and the minimum and maximum
// stock; branch mode ignores every key but Esc.

#include "core/UListForm.h"
#include "core/UOperation.h"
#include "goods/UGoodsItemOpen.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QHash>
#include <QSet>
#include <memory>

// Messages of the goods deletion.
inline const QString kMsgKalaCentreGroup =
    QStringLiteral("کد گروه مورد نظر ممکن است توسط مرکز ساخته  شده باشد . امکان حذف وجود ندارد .");
inline const QString kMsgKalaAskDelete = QStringLiteral("آيا مطمئن هستيد که مايليد کالاي انتخاب شده بطور دائم حذف شود");
inline const QString kMsgKalaDeleted = QStringLiteral("کالاي مورد نظر به درستي حذف شد");
inline const QString kMsgKalaUnhandledDelete = QStringLiteral("خطای مدیریت نشده در حذف کالا \r\nError Code is Equal : ");
inline const QString kMsgKalaNothingToDelete = QStringLiteral("موردي براي حذف وجود ندارد");
inline const QString kMsgOperationDone = QStringLiteral("عمليات با موفقيت انجام شد.");

// Del_Kala;1 with its twenty statuses and their messages, the unhandled status's text with
// its number, the activity "حذف کالا".
extern const TOperation kDelKala;

// The independent branch's rule: goods of groups below 95 may have come from the centre and
// are not deleted there (groups 95 to 99 are the branch's own). True when the goods of that
// section code may be deleted in this installation.
bool GoodsDeletableHere(const QString& sectionCode);

// The single deletion of one goods item, for every screen that deletes goods (the search
// dialog's F3 too): the independent branch's rule, the question, Del_Kala;1 with its
// message, and after a success the activity "حذف کالا" and the refresh of the shared goods
// lists. Refused (the rule or the question): kind Refused with code 0.
TOpResult DeleteGoodsItem(const QString& code, const QString& sectionCode, const QString& who);

// A bulk deletion over the goods given (code, section code): each goes through the rule
// and Del_Kala;1 without a message; a refused one is counted. A database error stops the
// loop (logged and shown): then false. The activity text of each deleted item.
struct TBulkDeletion {
    bool completed = false;
    int notDeleted = 0;
    int deleted = 0;
};
TBulkDeletion DeleteGoodsList(const QList<std::pair<QString, QString>>& goods, const QString& activity, const QString& who);
// The closing message of a bulk deletion that ran to its end.
QString BulkDeletionMessage(int notDeleted);

class TFKala : public TListForm {
    Q_OBJECT
public:
    explicit TFKala(QWidget* owner = nullptr);

    db::Query TKalaId;      // the goods list
    db::Query MsGroup, MsSection, MsSupplier;

    QLineEdit* E_Name;      // "نام :"
    QLineEdit* E_Code;      // "کد :"
    ui::LookupBox* L_Group;
    ui::LookupBox* L_Section;
    QToolButton* B_ClearGroup;
    QToolButton* B_ClearSection;
    ui::RadioGroup* Rg_Supplier;   // "همــــه", "خارجی", "داخـلی"
    ui::LookupBox* L_Supplier;
    QCheckBox* Ch_All;      // "انتخاب همه"
    QLabel* L_Count;        // "(n)"
    QPushButton* B_Operations;     // "عمليات کالا"
    QToolButton* B_Export;
    QPushButton* B_Import;
    QPushButton* B_OCodes;
    QMenu* OperationsMenu;
    QMenu* NewMenu;
    QString FilterStr;

    // The items of the operations menu by name (A_Bym, A_KalaAnbar, A_MinMax, A_Model,
    // A_Sector, A_EditPrice, A_GroupPrice, A_ChangePrice, A_Prices, A_Web, A_NewOCode,
    // A_OCodes, A_Dibal, A_Scale, A_Selection, A_GroupLabels, A_DeactAll, A_DeactMarked,
    // A_ActAll, A_ActMarked, A_DelAll, A_DelMarked, A_ChangeGI, A_TaxKala, A_ImportPrices).
    QAction* Item(const QString& name) const { return items_.value(name); }

    // The list again (the filters, the visibility list), the local search applied again.
    void RefreshList() override;
    // The filters.
    void GroupChosen();
    void SectionChosen();
    void SupplierChanged();
    void ClearGroup();
    void ClearSection();
    // The local searches.
    void NameSearch(const QString& text);
    void CodeSearch(const QString& text);

    // Selection mode and the marks.
    void SetSelectionMode(bool on);
    bool SelectionMode() const { return selecting_; }
    void SetMark(const QString& code, bool on);
    bool Marked(const QString& code) const { return marked_.contains(code); }
    void MarkAll(bool on);
    QStringList MarkedCodes() const;
    int MarkedCount() const { return int(marked_.size()); }

    void NewRecord() override;          // F2 through the registered editor
    void SequentialNew();               // Ctrl+F2
    void EditRecord() override;         // F4
    void DeleteRecord() override;       // F3
    void DeleteAll();
    void DeleteMarked();
    void SetActive(bool active, bool markedOnly);
    void ChangeGroupOfMarked();
    void PrintList() override;
    void PrintLabel();                  // the focused row's label
    void PrintGroupLabels();
    void PrintBarcode();                // the focused row's barcode page
    void SaveLayout();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QAction* addItem(QMenu* m, const char* name, const QString& caption, const QKeySequence& key = {});
    void openList();
    void applyRestrictions();
    void applyMenuState();
    void recount();
    // Opens a screen of the operations menu for the focused goods item, modal: made on the
    // goods item (TGoodsItemOpen, on the page given) when it takes one, else as it is;
    // nothing while it is not registered.
    bool openRegistered(const QString& className, const QString& page, bool requireRow = true);
    // A screen of a later folder made on the goods item (TGoodsItemOpen), shown modally.
    bool openOnGoods(const QString& className, const TGoodsItemOpen& item);
    void showOpened(std::unique_ptr<QWidget> f);
    void OpeningStock(const QString& code);
    void afterCreation(const QStringList& made);
    int nameWidth_ = -1;
    // The goods visible to the user (code, section), for the operations on all goods.
    QList<std::pair<QString, QString>> visibleGoods();
    void reloadAfterBulk();
    // The year takes changes and the database is no branch.
    bool mayChange() const;
    bool opsOnlyScale() const;
    QString currentCode() const;

    QHash<QString, QAction*> items_;
    QHash<QAction*, QString> screens_;  // the registered screen an item opens: off while it is not built
    QSet<QString> marked_;
    bool selecting_ = false;
    bool layoutRestored_ = false;
};

// Registers TFKala under its class name with the openings of the main window's goods action.
void RegisterGoodsManagement();
