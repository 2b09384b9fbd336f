#pragma once
// The models of goods: TFKala_Model ("تعيين طرح هاي کالا") shows, for one goods item, the
// models of its producer that it does not carry yet and the models it carries, and moves
// models between the two: Create_Kala_Model;1 makes the model's stock rows (with the
// model's colours') in every warehouse that holds the goods item, RemoveAssignModel;1 takes
// them away while the model has no movements for the goods item. Several rows, or every
// row of a list, are moved as one unit of work in which each model is tried on its own.
//
// It opens over all goods (a goods list of the goods tracked by model, with a producer and
// visible to the user, that the models follow) or over one goods item the opener names.
// Openers test the right to assign models to goods (UserAccess.F_KalaModel) first.

#include "core/UOperation.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TAssignPanes;
class TPatternBox;
class TProducerFilter;
namespace grid {
class GridView;
}

enum class TKalaModelOption : quint8 { KM_ShowAllKala, KM_ShowOneKala };

struct TKalaModelOpen {
    TKalaModelOption KM_FormOption = TKalaModelOption::KM_ShowAllKala;
    QString Selected_KCode{};  // the goods item of KM_ShowOneKala
    QString Sazandeh_Code{};   // its producer (KalaId.M_Code)
};

extern const TOperation kCreateKalaModel;   // K_Code, M_Code
extern const TOperation kRemoveAssignModel; // K_Code, M_Code

class TFKala_Model : public QDialog {
    Q_OBJECT
public:
    TFKala_Model(QWidget* owner, const TKalaModelOpen& open);
    explicit TFKala_Model(QWidget* owner = nullptr) : TFKala_Model(owner, TKalaModelOpen{}) {}

    TKalaModelOption KM_FormOption;
    // The goods item whose models are shown and its producer; over all goods they follow
    // the goods list.
    QString Selected_KCode;
    QString Sazandeh_Code;

    db::Query MsKala;    // K_Code, K_Name1, M_Code, SZ_Name of the goods listed (:ViKala, :Maker)
    db::StoredProc MsFree;    // M_Code, M_Name, Has_Color of the producer's models the goods item lacks (:K_Code, :Maker)
    db::StoredProc MsChosen;  // M_Code, M_Name, Mojodi (over all warehouses) of its models (:K_Code)

    // Over all goods.
    QWidget* Pn_Goods;
    TProducerFilter* Filter;
    QPushButton* B_NewModel;      // "ايجاد طرح كالا براي سازنده"
    QLineEdit* E_KalaFilter;      // "جستجوي کالا :"
    grid::GridView* G_Kala;
    // Over one goods item.
    QWidget* Pn_Header;
    QLabel* L_KCode;              // "کد کالا :"
    QLabel* L_KName;              // "نام کالا :"
    // The models.
    grid::GridView* G_Free;       // "ليست طرح بندي موجود براي کالا "
    grid::GridView* G_Chosen;     // "ليست طرح بندي هاي تعيين شده براي کالا"
    QLineEdit* E_FreeFilter;      // "نام طرح :"
    QLineEdit* E_ChosenFilter;    // "نام طرح :"
    QPushButton* B_Assign;        // " تخصيص طرح به کالا +"
    QPushButton* B_AssignAll;
    QPushButton* B_Remove;        // " سلب طرح از کالا -"
    QPushButton* B_RemoveAll;
    QPushButton* B_Back;

    // The selected available models (or the current one) to the goods item; every
    // available model.
    void AssignSelected();
    void AssignAll();
    // The selected models of the goods item (or the current one) away; every one of them.
    void RemoveSelected();
    void RemoveAll();
    // A new model of the producer chosen in the goods area.
    void NewModel();
    // Both model lists read again for Selected_KCode and Sazandeh_Code (closed when both
    // are empty).
    void ReopenModels();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The mode's areas and size.
    void applyMode();
    void openGoods(const QString& producer);
    void goodsChanged();
    bool codesGiven() const;
    // The models' codes a move takes (TAssignPanes::Keys) of the available or the chosen list.
    QList<int> codesOf(bool chosen, bool all) const;
    void assign(const QList<int>& models, bool several);
    void remove(const QList<int>& models, bool several);

    TAssignPanes* panes_ = nullptr;
    TPatternBox* kalaFilter_;
    TPatternBox* freeFilter_;
    TPatternBox* chosenFilter_;
    bool shown_ = false;
};

// The screen as its openers show it: in the middle of the work area, modal, freed after.
void ShowKalaModels(QWidget* owner, const TKalaModelOpen& open);
