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
#include "goods/variants/UGoodsAssign.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class QWidget;
class TAssignPanes;
class TPatternBox;
class TProducerFilter;

enum class TKalaModelOption : quint8 { KM_ShowAllKala, KM_ShowOneKala };

struct TKalaModelOpen {
    TKalaModelOption KM_FormOption = TKalaModelOption::KM_ShowAllKala;
    QString Selected_KCode{};  // the goods item of KM_ShowOneKala
    QString Sazandeh_Code{};   // its producer (KalaId.M_Code)
};

extern const TOperation kCreateKalaModel;   // K_Code, M_Code
extern const TOperation kRemoveAssignModel; // K_Code, M_Code

class TFKala_Model : public TGoodsAssignDialog {
    Q_OBJECT
public:
    TFKala_Model(QWidget* owner, const TKalaModelOpen& open);
    explicit TFKala_Model(QWidget* owner = nullptr) : TFKala_Model(owner, TKalaModelOpen{}) {}

    TKalaModelOption KM_FormOption;
    // The producer of the goods item whose models are shown (Selected_KCode); over all
    // goods it follows the goods list. MsKala: K_Code, K_Name1, M_Code, SZ_Name of the goods
    // listed (:ViKala, :Maker).
    QString Sazandeh_Code;

    db::StoredProc MsFree;    // M_Code, M_Name, Has_Color of the producer's models the goods item lacks (:K_Code, :Maker)
    db::StoredProc MsChosen;  // M_Code, M_Name, Mojodi (over all warehouses) of its models (:K_Code)

    // Over all goods (Pn_Goods, G_Kala).
    TProducerFilter* Filter;
    QPushButton* B_NewModel;      // "ايجاد طرح كالا براي سازنده"
    QLineEdit* E_KalaFilter;      // "جستجوي کالا :"
    // Over one goods item: L_KCode "کد کالا :", L_KName "نام کالا :".
    QWidget* Pn_Header;
    // The models: G_Free "ليست طرح بندي موجود براي کالا ".
    grid::GridView* G_Chosen;     // "ليست طرح بندي هاي تعيين شده براي کالا"
    QLineEdit* E_FreeFilter;      // "نام طرح :"
    QLineEdit* E_ChosenFilter;    // "نام طرح :"
    QPushButton* B_Assign;        // " تخصيص طرح به کالا +"
    QPushButton* B_AssignAll;
    QPushButton* B_Remove;        // " سلب طرح از کالا -"
    QPushButton* B_RemoveAll;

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
    bool OverAllGoods() const override;
    void StartOverAllGoods() override;
    void Reload() override;
    bool GoodsMoved(const QString& code) override;

private:
    // The mode's areas and size.
    void applyMode();
    void openGoods(const QString& producer);
    bool codesGiven() const;
    // The models' codes a move takes (TAssignPanes::Keys) of the available or the chosen list.
    QList<int> codesOf(bool chosen, bool all) const;
    void assign(const QList<int>& models, bool several);
    void remove(const QList<int>& models, bool several);

    TAssignPanes* panes_ = nullptr;
    TPatternBox* kalaFilter_;
    TPatternBox* freeFilter_;
    TPatternBox* chosenFilter_;
};

// The screen as its openers show it: in the middle of the work area, modal, freed after.
void ShowKalaModels(QWidget* owner, const TKalaModelOpen& open);
