/*
 * Turns the registry of presentations into checkable menu items, built once in the constructor,
 * and lets Update refit them to each table. Both walk the registry in the same order, so item i
 * belongs to presentation i. A triggered item only calls the callback; Update sets the check mark
 * from what is drawn.
 */
#include "app/ToolsActions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "describe/Presentations.h"

ToolsActionsT::ToolsActionsT(QMenu &menu, int &separators, ChooseT choose) : QObject(&menu)
{
    group = new QActionGroup(this);
    // Before the first drawing no item is checked.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // A disabled item's tooltip says why it is off.
    menu.setToolTipsVisible(true);
    for (const PresentationT &presentation : Presentations()) {
        if (presentation.separatorBefore)
            menu.addSeparator()->setObjectName("N" + QString::number(++separators));
        QAction *item = menu.addAction(QString::fromUtf8(presentation.menuText));
        item->setObjectName(QString::fromUtf8(presentation.actionName));
        item->setCheckable(true);
        group->addAction(item);
        // The lambda keeps the entry's address, so the registry's entries must stay in place as
        // long as the items live.
        connect(item, &QAction::triggered, this, [choose, p = &presentation] { choose(*p); });
        items.push_back(item);
    }
}

void ToolsActionsT::Update(const TruthTableT &table, const PresentationT *shown)
{
    const auto presentations = Presentations();
    for (size_t i = 0; i < items.size(); ++i) {
        const PresentationT &presentation = presentations[i];
        const QString unavailable = QString::fromStdString(UnavailableText(presentation, table));
        const QString tip = unavailable.isEmpty() ? QString::fromUtf8(presentation.summary) : unavailable;
        items[i]->setEnabled(unavailable.isEmpty());
        items[i]->setStatusTip(tip);
        items[i]->setToolTip(tip);
        // Compared by address: `shown` must point into the registry itself, as a copy would check
        // nothing.
        items[i]->setChecked(&presentation == shown);
    }
}
