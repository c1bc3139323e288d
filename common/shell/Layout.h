#pragma once
// Building blocks of the programs' tool-bar layouts (the holder window's design): the
// tools and bands both programs share. Each program adds its menu bar, its general
// buttons, its menus and its own tools (sales/BarraVendas.cpp, masterdata/BarraCadastros.cpp).

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

namespace widgets { class ToolBar; }

namespace Layout {

// Defines a tool in the collection with the next free id; subBand names the band it opens.
void Define(widgets::ToolBar& bar, const QString& nome, const QString& caption, const QString& subBand = {},
            const QString& dica = {});
// Places defined tools on a band in order; the entry "-" makes the next tool begin a group.
void Coloca(widgets::ToolBar& bar, const QString& banda, const QStringList& ferramentas);
// The shortage register's tool, in both programs' collection on no band: it names its window
// and its category ("Estoque"), and no dispatcher acts on it.
void FerramentaFaltas(widgets::ToolBar& bar);

// Stores with every entry of each tool the window it opens (the dispatcher's pairs of tool
// and window; an empty window or a tool missing from the layout is skipped), for the
// rights per window that the user register gives.
void Janelas(widgets::ToolBar& bar, const QList<QPair<QString, QString>>& ferramentaJanela);
// Stores the category with every tool placed on the bands given and with the further tools
// named (tools on no band).
void Categoria(widgets::ToolBar& bar, const QString& categoria, const QStringList& bandas,
               const QStringList& ferramentas = {});

// The tools both programs share: the general tools, the record tools of the toolbar
// protocol, the window list, the establishment heading, the help tools and the menu-bar
// entries "&Geral", "&Relatórios", "&Janelas" and "&Ajuda".
void FerramentasComuns(widgets::ToolBar& bar);
// bndBotoesMovBanco with the record tools.
void BandaMovBanco(widgets::ToolBar& bar);
// The pop-ups bndJanelas (two fixed entries), bndEmpresas (its heading) and bndAjuda.
void BandasJanelasEmpresasAjuda(widgets::ToolBar& bar);

}  // namespace Layout
