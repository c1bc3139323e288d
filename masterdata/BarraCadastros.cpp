#include "masterdata/BarraCadastros.h"

#include "common/shell/Layout.h"
#include "platform/widgets/ToolBar.h"

namespace Cadastros {

using Layout::Coloca;
using Layout::Define;
using widgets::BandType;

void DesenhaBarra(widgets::ToolBar& bar) {
  Layout::FerramentasComuns(bar);
  // The menus of the registers; their tools join them with their windows.
  const QList<QPair<QString, QString>> menus = {
      {"btnGeralCadastros", "&Vuzadurad"}, {"btnGeralClassificacoes", "Cl&assificações"},
      {"btnGeralProdutos", "&Produtos"},   {"btnGeralFaturamento", "&Faturamento"},
      {"btnGeralUtilitarios", "Utilitários"},
  };
  const QStringList bandas = {"bndCadastros", "bndClassificacoes", "bndProdutos", "bndFaturamento", "bndUtilitarios"};
  for (int i = 0; i < menus.size(); ++i) Define(bar, menus[i].first, menus[i].second, bandas[i]);

  bar.addBand("bndGeral", "Geral", BandType::MenuBar);
  Coloca(bar, "bndGeral", {"btnGeralGeral", "btnGeralCadastros", "btnGeralClassificacoes", "btnGeralProdutos",
                           "btnGeralFaturamento", "btnGeralRelatorios", "btnGeralUtilitarios", "btnGeralJanelas",
                           "btnGeralAjuda"});
  bar.addBand("bndBotoesGeral", "Geral", BandType::Normal);
  Coloca(bar, "bndBotoesGeral", {"btnGeralUsuarios", "btnGeralImprimir", "-", "btnGeralLogoff", "btnGeralSair"});
  Layout::BandaMovBanco(bar);
  bar.addBand("bndPopGeral", {}, BandType::Popup);
  Coloca(bar, "bndPopGeral", {"btnGeralImprimir", "btnGeralConfigImp", "-", "btnGeralParam", "-", "btnGeralUsuarios",
                              "btnGeralAlteracao", "-", "btnGeralLogoff", "btnGeralSair"});
  for (const QString& b : bandas) bar.addBand(b, {}, BandType::Popup);
  bar.addBand("bndRelats", {}, BandType::Popup);
  Layout::BandasJanelasEmpresasAjuda(bar);
}

}  // namespace Cadastros
