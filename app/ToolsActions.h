#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class TruthTableT;
struct PresentationT;

// The Tools items of the presentations, in the order of Presentations(): one
// exclusive group, the item of the presentation drawn checked, an item that
// cannot draw this table disabled with the reason as its status tip and
// tooltip, and otherwise a line on what it draws.
class ToolsActionsT : public QObject {
    Q_OBJECT
public:
    using ChooseT = std::function<void(const PresentationT &presentation)>;

    // Adds the items to `menu`, each with the separators the registry puts
    // before it, named N2, N3, ... from `separators` + 1 on, which ends as
    // the last name given. `choose` draws the presentation of the item
    // triggered.
    ToolsActionsT(QMenu &menu, int &separators, ChooseT choose);

    // Enables, explains and checks the items for `table`, with `shown` the
    // presentation drawn (null for none).
    void Update(const TruthTableT &table, const PresentationT *shown);
    const std::vector<QAction *> &Items() const { return items; }

private:
    QActionGroup *group;
    std::vector<QAction *> items;
};
