#include "common/shell/Layout.h"

#include "platform/widgets/ToolBar.h"

namespace Layout {

using widgets::BandType;

void Define(widgets::ToolBar& bar, const QString& nome, const QString& caption, const QString& subBand,
            const QString& dica) {
  widgets::Tool t;
  t.name = nome;
  t.caption = caption;
  t.subBand = subBand;
  t.description = dica;
  t.id = bar.collection().size() + 1;
  bar.define(t);
}

void Coloca(widgets::ToolBar& bar, const QString& banda, const QStringList& ferramentas) {
  bool grupo = false;
  for (const QString& f : ferramentas) {
    if (f == QLatin1String("-")) {
      grupo = true;
      continue;
    }
    bar.place(banda, f, {}, grupo);
    grupo = false;
  }
}

void Janelas(widgets::ToolBar& bar, const QList<QPair<QString, QString>>& ferramentaJanela) {
  for (const auto& [ferramenta, janela] : ferramentaJanela)
    if (!janela.isEmpty() && bar.exists(ferramenta)) bar.setForm(ferramenta, janela);
}

void Categoria(widgets::ToolBar& bar, const QString& categoria, const QStringList& bandas,
               const QStringList& ferramentas) {
  QStringList nomes = ferramentas;
  for (const QString& b : bandas)
    if (const widgets::Band* banda = bar.band(b))
      for (const widgets::Tool& t : banda->tools()) nomes << t.name;
  for (const QString& n : nomes)
    if (bar.exists(n)) bar.setCategory(n, categoria);
}

void FerramentasComuns(widgets::ToolBar& bar) {
  Define(bar, "btnGeralGeral", "&Geral", "bndPopGeral");
  Define(bar, "btnGeralRelatorios", "&Relatórios", "bndRelats");
  Define(bar, "btnGeralJanelas", "&Janelas", "bndJanelas");
  Define(bar, "btnGeralAjuda", "&Ajuda", "bndAjuda");

  Define(bar, "btnGeralUsuarios", "&Usuários...", {}, "Cadastro de usuários e direitos");
  Define(bar, "btnGeralImprimir", "&Imprimir", {}, "Imprimir (F2)");
  Define(bar, "btnGeralImpMat", "Imprimir &Matricial", {}, "Imprimir na impressora de texto");
  Define(bar, "btnGeralConfigImp", "&Configurar Impressora...");
  Define(bar, "btnGeralParam", "&Parâmetros...");
  Define(bar, "btnGeralAlteracao", "&Alterar Senha...");
  Define(bar, "btnGeralLogoff", "&Logoff", {}, "Trocar de usuário");
  Define(bar, "btnGeralSair", "&Sair", {}, "Encerrar o sistema");

  Define(bar, "btnGeralAtualiza", "Atualizar", {}, "Atualizar (F3)");
  Define(bar, "btnGeralExcluir", "Excluir", {}, "Excluir (F4)");
  Define(bar, "btnGeralIncluir", "Incluir", {}, "Incluir (Insert)");
  Define(bar, "btnGeralLimpar", "Limpar", {}, "Limpar (F6)");
  Define(bar, "btnGeralPrimeiro", "|<", {}, "Primeiro registro (F9)");
  Define(bar, "btnGeralAnterior", "<", {}, "Registro anterior (F10)");
  Define(bar, "btnGeralProximo", ">", {}, "Próximo registro (F11)");
  Define(bar, "btnGeralUltimo", ">|", {}, "Último registro (F12)");
  Define(bar, "btnGeralFiltrar", "Procurar", {}, "Procurar (F7)");
  Define(bar, "btnGeralConsultar", "Consultar", {}, "Consultar (F8)");
  Define(bar, "btnConsultaPreco", "Preços", {}, "Consulta de preços (F2)");

  Define(bar, "btnJanelasCascata", "Organizar em &Cascata");
  Define(bar, "btnJanelasFechar", "&Fechar todas");
  Define(bar, "00000000", "Selecione a empresa que você deseja...");
  Define(bar, "btnGeralAlteracaoSis", "&Alterações do Sistema...");
  Define(bar, "btnGeralSobre", "&Sobre...");
}

void FerramentaFaltas(widgets::ToolBar& bar) {
  Define(bar, "btnestFaltas", "Lançamento de Faltas...");
  Janelas(bar, {{QStringLiteral("btnestFaltas"), QStringLiteral("frmvenFaltas")}});
  Categoria(bar, "Estoque", {}, {"btnestFaltas"});
}

void BandaMovBanco(widgets::ToolBar& bar) {
  bar.addBand("bndBotoesMovBanco", "Movimentação do Banco", BandType::Normal);
  Coloca(bar, "bndBotoesMovBanco",
         {"btnGeralAtualiza", "btnGeralExcluir", "btnGeralIncluir", "btnGeralLimpar", "-", "btnGeralPrimeiro",
          "btnGeralAnterior", "btnGeralProximo", "btnGeralUltimo", "-", "btnGeralFiltrar", "btnGeralConsultar",
          "btnGeralImprimir", "btnConsultaPreco", "-", "btnGeralLogoff", "btnGeralSair"});
}

void BandasJanelasEmpresasAjuda(widgets::ToolBar& bar) {
  bar.addBand("bndJanelas", "Janelas", BandType::Popup);
  Coloca(bar, "bndJanelas", {"btnJanelasCascata", "btnJanelasFechar"});
  bar.addBand("bndEmpresas", "Empresa Atual", BandType::Popup);
  Coloca(bar, "bndEmpresas", {"00000000"});
  bar.addBand("bndAjuda", "Ajuda", BandType::Popup);
  Coloca(bar, "bndAjuda", {"btnGeralAlteracaoSis", "btnGeralSobre"});
}

}  // namespace Layout
