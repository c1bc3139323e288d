#include "masterdata/produtos/TabPrecos.h"

#include "masterdata/cadastro/ListasCadastro.h"

#include "masterdata/RegrasExclusao.h"

namespace Produtos {

Cadastro::Membro TabelasPrecos() {
  Cadastro::Membro m;
  m.janela = QStringLiteral("frmestTabPrecos");
  m.legenda = QStringLiteral("Cadastro de Tabelas de Preços");
  m.tituloContagem = m.legenda;
  m.tamanho = QSize(6975, 1485);
  m.tabela = QStringLiteral("tab_precos");
  m.colunaChave = QStringLiteral("tab_codigo");
  m.colunaDescricao = QStringLiteral("tab_descr");
  m.colunaDesabilitado = QStringLiteral("tab_desabilitado");
  m.regraDesabilitado = Cadastro::RegraDesabilitado::MarcadoSalvoNVazioIncluso;
  m.colunaData = QStringLiteral("dat_alteracao");
  m.digitos = 5;
  m.textos.incluirRecusa = QStringLiteral("Tabela já cadastrada.");
  m.textos.atualizarRecusa = QStringLiteral("Tabela não cadastrada.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir a tabela.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão da Tabela de Preços?");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("tab_precos"));
  m.consultaTitulo = QStringLiteral("Tabela");
  m.consultaLayout = QStringLiteral("tab_precos");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrTabPrecos"));
  m.exclusao = [](const Cadastro::LinhaExclusao& l) { return Regras_Estoque::rgr_excl_tab(l.empresa, l.codigo); };
  return m;
}

}  // namespace Produtos
