#include "masterdata/parceiros/frmcadComissoes.h"
#include "masterdata/cadastro/ListasCadastro.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/registros/Registros.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/CaixaNumero.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>

using Cadastro::Membro;
using FuncoesDiv::MensagemStatus;
using FuncoesDiv::NomeTabela;
using FuncoesDiv::NuloTexto;

namespace Parceiros {

Membro Comissoes() {
  Membro m = Registros::Base("frmcadComissoes", "Comissões de Vendedores", "comissoes", "col_codigo", QString(),
                             QString());
  m.tituloContagem = QStringLiteral("Comisão de Vendedores");
  m.tituloContagemMostra = QStringLiteral("Comissões de Vendedores");
  m.ordem = QStringLiteral("col_codigo, dep_codigo, tab_codigo, cpr_num");
  m.caixaChave = QStringLiteral("tdbCol_Codigo");
  m.rotuloChave = QStringLiteral("Vendedor");
  m.digitos = 9;
  m.semLinhaExclusao = Cadastro::SemLinhaExclusao::PerguntaESai;
  m.textos.statusExclusao.clear();
  m.textos.statusChave = QStringLiteral("Consistindo vendedor...");
  m.textos.faltaChave = QStringLiteral("Selecione o vendedor!");
  m.textos.incluirRecusa = QStringLiteral("Comissão já cadastrada.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir a comissão.");
  m.textos.atualizarRecusa = QStringLiteral("Comissão não cadastrada.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão da Comissão?");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("comissoes"));
  m.consultaTitulo = QStringLiteral("Comissão");
  m.consultaLayout = QStringLiteral("comissoes");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrComissoes"));
  m.exclusao = [](const Cadastro::LinhaExclusao& l) {
    auto t = [&](const char* c) { return QString::number(FuncoesDiv::NuloNumero(l.linha->value(QString::fromLatin1(c)))); };
    return Regras_Cadastro::rgr_excl_com(l.empresa, t("col_codigo"), t("dep_codigo"), t("tab_codigo"), t("cpr_num"));
  };
  return m;
}

}  // namespace Parceiros

frmcadComissoes::frmcadComissoes() : CadastroPadrao(Parceiros::Comissoes()) {
  // The salesperson chosen is the key; its box stays out of sight.
  lblChave->hide();
  chave->hide();
  chave->setEnabled(false);
  auto lista = [&](const char* nome, const char* rotulo, const char* dica) {
    auto* c = campo(QString::fromUtf8(rotulo), new QComboBox(this));
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(QString::fromUtf8(dica));
    return c;
  };
  cmbVend = lista("cmbVend", "Vendedor", "* selecione o vendedor");
  cmbDepto = lista("cmbDepto", "Departamento",
                   "selecione o departamento caso a comissão por vendedor seja diferenciada por departamento");
  cmbTabPre = lista("cmbTabPre", "Tabela de Preços",
                    "selecione a tabela caso a comissão por vendedor seja diferenciada por tabela");
  cmbCondPag = lista("cmbCondPag", "Condição de Pagamento",
                     "selecione a condição caso a comissão por vendedor seja diferenciada por condição");
  tdbComissao = campo(QStringLiteral("% Comissão"), new CaixaNumero(this, QStringLiteral("##0.00")));
  tdbComissao->setObjectName(QStringLiteral("tdbComissao"));
  tdbComissao->setMaximo(999.99);
  tdbComissao->setNegativos(false);

  const QVariant emp = int(intEmpresa), n = QStringLiteral("N");
  preenche(cmbVend, "Preenchendo vendedores...",
           QStringLiteral("select col_codigo, col_nome from ") + NomeTabela(QStringLiteral("colaboradores")) +
               QStringLiteral(" where emp_codigo = ? and col_status = ? and col_desabilitado = ? order by col_nome"),
           {emp, QStringLiteral("V"), n});
  preenche(cmbDepto, "Preenchendo departamentos...",
           QStringLiteral("select dep_codigo, dep_descr from ") + NomeTabela(QStringLiteral("departamentos")) +
               QStringLiteral(" where emp_codigo = ? and dep_desabilitado = ? order by dep_descr"),
           {emp, n});
  preenche(cmbTabPre, "Preenchendo tabelas de preços...",
           QStringLiteral("select tab_codigo, tab_descr from ") + NomeTabela(QStringLiteral("tab_precos")) +
               QStringLiteral(" where emp_codigo = ? and tab_desabilitado = ? order by tab_descr"),
           {emp, n});
  preenche(cmbCondPag, "Preenchendo condições de pagamento...",
           QStringLiteral("select cpr_num, cpr_descricao from ") + NomeTabela(QStringLiteral("cond_pagto")) +
               QStringLiteral(" where emp_codigo = ? and cpr_desabilitado = ? order by cpr_descricao"),
           {emp, n});

  connect(cmbVend, &QComboBox::currentIndexChanged, this, [this] { escolheVendedor(); });
  // One classifier at most: choosing one clears the other two.
  const QList<QComboBox*> classificadores = {cmbDepto, cmbTabPre, cmbCondPag};
  for (QComboBox* c : classificadores)
    connect(c, &QComboBox::currentIndexChanged, this, [c, classificadores](int i) {
      if (i < 0) return;
      for (QComboBox* outro : classificadores)
        if (outro != c) outro->setCurrentIndex(-1);
    });
}

void frmcadComissoes::preenche(QComboBox* lista, const char* status, const QString& sql, const QVariantList& valores) {
  MensagemStatus(QString::fromUtf8(status));
  if (!FuncoesDiv::abretabela(adoRSAux, sql, cnnBanco, 1, valores)) return;
  lista->clear();
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
    lista->addItem(NuloTexto(adoRSAux.value(1)), FuncoesDiv::NuloNumero(adoRSAux.value(0)));
  lista->setCurrentIndex(-1);
  MensagemStatus(QString());
}

int frmcadComissoes::codigoEscolhido(const QComboBox* lista) {
  return lista->currentIndex() < 0 ? 0 : lista->currentData().toInt();
}

void frmcadComissoes::escolheVendedor() {
  chave->setText(cmbVend->currentIndex() < 0 ? QString() : QString::number(codigoEscolhido(cmbVend)));
}

bool frmcadComissoes::ConsisteAntesDaChave() {
  MensagemStatus(QStringLiteral("Consistindo vendedor..."));
  if (cmbVend->currentIndex() < 0) {
    mensagem(QStringLiteral("Selecione o vendedor!"), "64", QStringLiteral("Consistência"));
    cmbVend->setFocus();
    return false;
  }
  if (tdbComissao->valorOuZero() == vb::Currency(0)) {
    mensagem(QStringLiteral("A porcentagem de comissão deve ser maior que zero!"), "64", QStringLiteral("Consistência"));
    tdbComissao->setFocus();
    return false;
  }
  return tdbComissao->consiste();
}

CadastroPadrao::Chave frmcadComissoes::ChaveComplementar() const {
  return {Par(QStringLiteral("dep_codigo"), codigoEscolhido(cmbDepto)),
          Par(QStringLiteral("tab_codigo"), codigoEscolhido(cmbTabPre)),
          Par(QStringLiteral("cpr_num"), codigoEscolhido(cmbCondPag))};
}

void frmcadComissoes::GravaCamposProprios(db::Recordset& rs) {
  rs.setValue(QStringLiteral("com_porc"), tdbComissao->valorOuZero());
}

void frmcadComissoes::MostraCamposProprios(db::Recordset& rs) {
  auto escolhe = [&](QComboBox* lista, const char* coluna) {
    const QVariant v = rs.value(QString::fromLatin1(coluna));
    const int i = vb::IsNull(v) ? -1 : Janelas::BuscaItemDataCombo(lista, FuncoesDiv::NuloNumero(v));
    lista->setCurrentIndex(i);
  };
  escolhe(cmbVend, "col_codigo");
  escolheVendedor();  // a salesperson not in the list is no key
  for (QComboBox* c : {cmbDepto, cmbTabPre, cmbCondPag}) c->setCurrentIndex(-1);
  escolhe(cmbDepto, "dep_codigo");
  escolhe(cmbTabPre, "tab_codigo");
  escolhe(cmbCondPag, "cpr_num");
  tdbComissao->setValor(rs.value(QStringLiteral("com_porc")));
}

void frmcadComissoes::LimpaCamposProprios() {
  for (QComboBox* c : {cmbVend, cmbDepto, cmbTabPre, cmbCondPag}) c->setCurrentIndex(-1);
  cmbVend->setFocus();
}

void frmcadComissoes::CondicoesProprias(QStringList& condicoes, QVariantList& valores) {
  const std::pair<const char*, QComboBox*> listas[] = {
      {"dep_codigo", cmbDepto}, {"tab_codigo", cmbTabPre}, {"cpr_num", cmbCondPag}};
  for (const auto& [coluna, lista] : listas)
    if (lista->currentIndex() >= 0) {
      condicoes << QString::fromLatin1(coluna) + QStringLiteral(" = ?");
      valores << codigoEscolhido(lista);
    }
}
