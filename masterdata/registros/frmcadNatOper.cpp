#include "masterdata/registros/frmcadNatOper.h"
#include "masterdata/cadastro/ListasCadastro.h"

#include "common/FuncoesDiv.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/registros/Registros.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

using Cadastro::Membro;
using FuncoesDiv::MensagemStatus;

namespace Registros {

Membro NaturezasOperacao() {
  Membro m = Base("frmcadNatOper", "Cadastro de Naturezas de Operação", "nat_operacao", "no_codigo", "no_descr",
                  "no_desabilitado");
  m.tipoChave = Cadastro::TipoChave::Texto;
  m.chaveMaiuscula = true;
  m.nuloDesabilitado = Cadastro::FlagNulo::Marcado;
  m.ordem = QStringLiteral("no_codigo, no_comp");
  m.caixaChave = QStringLiteral("tdbCodigo");
  m.rotuloChave = QStringLiteral("Cód. Fiscal");
  m.digitos = 10;
  m.tamanhoDescricao = 30;
  m.textos.statusExclusao.clear();
  m.textos.statusChave = QStringLiteral("Consistindo código...");
  m.textos.faltaChave = QStringLiteral("Informe o código da natureza.");
  m.textos.incluirRecusa = QStringLiteral("Natureza da operação já cadastrada.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir a natureza da operação.");
  m.textos.atualizarRecusa = QStringLiteral("Natureza da operação não cadastrada.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão da Natureza da Operação?");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("nat_operacao"));
  // The refusal of an update carries the include title.
  m.textos.tituloAtualizaFalha = m.textos.tituloAtualiza;
  m.textos.tituloAtualiza = m.textos.tituloInclusao;
  m.consultaTitulo = QStringLiteral("Natureza de Operação");
  m.consultaLayout = QStringLiteral("nat_operacao");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrNatOper"));
  m.exclusao = [](const Cadastro::LinhaExclusao& l) {
    return Regras_Cadastro::rgr_excl_no(l.empresa.toInt(), FuncoesDiv::NuloTexto(l.linha->value(QStringLiteral("no_codigo"))),
                                        FuncoesDiv::NuloTexto(l.linha->value(QStringLiteral("no_comp"))));
  };
  return m;
}

}  // namespace Registros

namespace {
int marca(const QCheckBox* c) { return c->isChecked() ? 1 : 0; }
}  // namespace

frmcadNatOper::frmcadNatOper() : CadastroPadrao(Registros::NaturezasOperacao()) {
  QGridLayout* g = areaCampos();
  tdbComp = caixaTexto(QStringLiteral("tdbComp"), QStringLiteral("Comp."), 2);
  tdbComp->setMaximumWidth(60);
  auto* grupo = new QButtonGroup(this);
  const char* legendas[] = {"Entrada", "Saída"};
  for (int i = 0; i < 2; ++i) {
    optTipo[i] = new QRadioButton(QString::fromUtf8(legendas[i]), this);
    optTipo[i]->setObjectName(QStringLiteral("optTipo_%1").arg(i));
    grupo->addButton(optTipo[i], i);
    g->addWidget(optTipo[i], 1, i);
  }
  chkFatura = new QCheckBox(QStringLiteral("Fatura"), this);
  chkFatura->setObjectName(QStringLiteral("chkFatura"));
  chkFatura->setToolTip(QStringLiteral("Determina se gera Contas a Pagar/Contas a Receber"));
  chkEstoque = new QCheckBox(QStringLiteral("Estoque"), this);
  chkEstoque->setObjectName(QStringLiteral("chkEstoque"));
  chkRelatorios = new QCheckBox(QStringLiteral("Venda"), this);
  chkRelatorios->setObjectName(QStringLiteral("chkRelatorios"));
  chkRelatorios->setToolTip(QStringLiteral("Determina se entra nos relatórios de estatísticas de vendas"));
  g->addWidget(chkFatura, 2, 0);
  g->addWidget(chkEstoque, 2, 1);
  g->addWidget(chkRelatorios, 2, 2);
  enterVaiPara(optTipo[0], optTipo[1]);
  enterVaiPara(optTipo[1], chkFatura);
  enterVaiPara(chkFatura, chkEstoque);
  enterVaiPara(chkEstoque, chkRelatorios);
  enterVaiPara(chkRelatorios, chkDesab);
}

bool frmcadNatOper::ConsisteDepoisDaChave() {
  MensagemStatus(QStringLiteral("Consistindo complemento..."));
  if (!tdbComp->text().trimmed().isEmpty()) return true;
  mensagem(QStringLiteral("Informe o complemento."), "64", QStringLiteral("Consistência"));
  tdbComp->setFocus();
  return false;
}

CadastroPadrao::Chave frmcadNatOper::ChaveComplementar() const {
  return {Par(QStringLiteral("no_comp"), tdbComp->text().trimmed().toUpper())};
}

void frmcadNatOper::CondicoesProprias(QStringList& condicoes, QVariantList& valores) {
  // The key's condition comes from the family; the complement's only when one is typed.
  if (tdbComp->text().trimmed().isEmpty()) return;
  condicoes << QStringLiteral("no_comp = ?");
  valores << tdbComp->text().trimmed().toUpper();
}

void frmcadNatOper::GravaCamposProprios(db::Recordset& rs) {
  rs.setValue(QStringLiteral("no_tipo"), optTipo[0]->isChecked() ? 0 : 1);
  rs.setValue(QStringLiteral("no_fatura"), marca(chkFatura));
  rs.setValue(QStringLiteral("no_estoque"), marca(chkEstoque));
  rs.setValue(QStringLiteral("no_relatorios"), marca(chkRelatorios));
}

void frmcadNatOper::MostraCamposProprios(db::Recordset& rs) {
  tdbComp->setText(FuncoesDiv::NuloTexto(rs.value(QStringLiteral("no_comp"))));
  optTipo[FuncoesDiv::NuloNumero(rs.value(QStringLiteral("no_tipo"))) == 0 ? 0 : 1]->setChecked(true);
  chkFatura->setChecked(FuncoesDiv::NuloNumero(rs.value(QStringLiteral("no_fatura"))) != 0);
  chkEstoque->setChecked(FuncoesDiv::NuloNumero(rs.value(QStringLiteral("no_estoque"))) != 0);
  chkRelatorios->setChecked(FuncoesDiv::NuloNumero(rs.value(QStringLiteral("no_relatorios"))) != 0);
}

void frmcadNatOper::LimpaCamposProprios() {
  optTipo[1]->setChecked(true);
  chkFatura->setChecked(false);
  chkEstoque->setChecked(false);
  chkRelatorios->setChecked(false);
}
