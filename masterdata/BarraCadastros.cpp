#include "masterdata/BarraCadastros.h"

#include "common/shell/Layout.h"
#include "masterdata/ExecutaBotaoCadastro.h"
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

  // The tools of each menu: band, then (tool, caption) in order; "-" begins a group.
  struct Menu {
    QString banda;
    QList<QPair<QString, QString>> ferramentas;
  };
  const QList<Menu> itens = {
      {"bndCadastros",
       {{"btnCadastrosEmpresas", "&Empresas..."}, {"btnEstab", "&Estabelecimentos..."},
        {"btnCadastrosForn", "&Fornecedores..."}, {"btnCadastrosClientes", "C&lientes..."},
        {"btnCadGrupos", "&Grupos..."}, {"btnManutCliFor", "Manutenção CNPJ/CPF ..."},
        {"btncadMedicos", "&Médicos"}, {"btnCadastrosColab", "C&olaboradores..."},
        {"btnCadCom", "Co&missões..."}, {"btnCadConv", "Con&vênios..."}}},
      {"bndClassificacoes",
       {{"btnCadastrosCentros", "&Centros de Custos..."}, {"btnCadastrosContas", "C&ontas Contábeis..."},
        {"btnCadDebCred", "&Débito/Crédito"}, {"btnCadastrosEspecies", "&Espécies..."}}},
      {"bndDebCred",
       {{"btnCadDebCredBancos", "&Bancos..."}, {"btnCadDebCredCaixa", "&Caixa..."},
        {"btnCadDebCredComissao", "&Movimento de Comissão..."}}},
      {"bndProdutos",
       {{"btnECDeptos", "&Departamento..."}, {"btnECClasse", "&Classes..."}, {"btnECSub", "&Subclasses..."},
        {"btnECColecao", "&Coleção..."}, {"btncadFabricantes", "&Fabricantes"},
        {"btncadEspecificacoes", "&Especificações"}, {"btncadPrinAtivo", "&Princípio Ativo"},
        {"btnECProd", "&Produtos..."}, {"btnECTabPre", "&Tabelas de Preços..."}, {"btnECPrecos", "P&reços..."}}},
      {"bndFaturamento",
       {{"btnCadastroCond", "C&ondições..."}, {"btnCadClasFiscal", "Cla&ssificação Fiscal..."},
        {"btnCadNatOper", "&Natureza da Operação..."}, {"btntipodocto", "&Tipo de Documento..."},
        {"btnTipoManut", "Tipo de Manutenção..."}, {"btnPOS", "P.O.S. e Convênios..."},
        {"btncadEmpConv", "Empresas &Conveniadas"}}},
      {"bndRelats",
       {{"btnCadastrosRelCidade", "Relatório de Clientes Por &Cidade..."},
        {"btnCadastrosRelGrupos", "Relatório de Clientes Por &Grupos..."},
        {"btnccrCartasMala", "Cartas para Mala Direta..."},
        {"btnCadastrosRelConveniada", "Clientes por Empresa Conveniada"},
        {"btnCadastrosRelProdAliquota", "Produtos por Alíquota ICMS"},
        {"btnCadastrosRelProdComiss", "Produtos Comissionados"}}},
      {"bndUtilitarios",
       {{"atuEmpConv", "Atualizar Empresas Conveniadas ..."}, {"atuCadProd", "Atualizar Cadastro de Produtos ..."},
        {"atuRegrasConv", "Atualizar Regras de Convênios ..."}}},
  };
  // The agreement register's tool is on no menu.
  Define(bar, "btnCadConv", "Con&vênios...");
  bar.addBand("bndDebCred", {}, BandType::Popup);
  for (const Menu& m : itens) {
    QStringList nomes;
    for (const auto& [nome, caption] : m.ferramentas) {
      Define(bar, nome, caption, nome == QLatin1String("btnCadDebCred") ? QStringLiteral("bndDebCred") : QString());
      nomes << nome;
    }
    Coloca(bar, m.banda, nomes);
  }
  Layout::BandasJanelasEmpresasAjuda(bar);

  // What the user register stores with each right: the tool's window and category.
  QList<QPair<QString, QString>> janelas;
  for (const Linha& l : Tabela()) janelas.append({l.ferramenta, l.janela});
  Layout::Janelas(bar, janelas);
  Layout::Categoria(bar, "Geral", {"bndBotoesGeral", "bndPopGeral"});
  Layout::Categoria(bar, "Cadastros", {"bndCadastros"});
  Layout::Categoria(bar, "Classificacoes", {"bndClassificacoes", "bndDebCred"});
  Layout::Categoria(bar, "Produtos", {"bndProdutos"});
  Layout::Categoria(bar, "Faturamento", {"bndFaturamento"});
  Layout::Categoria(bar, "Relatorios", {"bndRelats"});
  Layout::Categoria(bar, "Utilitarios", {"bndUtilitarios"});
  Layout::FerramentaFaltas(bar);
}

}  // namespace Cadastros
