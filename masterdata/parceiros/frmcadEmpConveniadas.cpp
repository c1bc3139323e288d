#include "masterdata/parceiros/frmcadEmpConveniadas.h"
#include "masterdata/cadastro/ListasCadastro.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/parceiros/EnderecoCadastro.h"
#include "masterdata/parceiros/Parceiros.h"
#include "masterdata/registros/Registros.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

using Cadastro::Membro;
using FuncoesDiv::MensagemStatus;
using FuncoesDiv::NuloTexto;
using Registros::Coluna;

namespace {

const QString kTituloEmpConv = QStringLiteral("Cadastro de Empresas Conveniadas");
// The authoriser kind stored for "Comunix", whose entry code is 3.
constexpr int kWebComunix = 99;

qlonglong numeroDaCaixaEmpConv(const QLineEdit* e) { return e->text().trimmed().toLongLong(); }

}  // namespace

namespace Parceiros {

Membro EmpConveniadas() {
  Membro m = CodigoNome(QStringLiteral("frmcadEmpConveniadas"), kTituloEmpConv, QStringLiteral("conveniadas"),
                        QStringLiteral("con_codigo"), QStringLiteral("con_nome"), QStringLiteral("con_desabilitado"),
                        QStringLiteral("tdbCon_Codigo"), QStringLiteral("tdbCon_Nome"), 50);
  m.tituloContagem = QStringLiteral("Cadastro de Empresa Conveniada");
  m.tituloContagemMostra = kTituloEmpConv;
  m.ordem = QStringLiteral("con_codigo, con_cod_conv");
  m.proximoNoComplemento = false;  // the next code over the whole table, whatever the terminal
  m.textos.incluirRecusa = QStringLiteral("Código de empresa já cadastrado.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir a empresa.");
  m.textos.atualizarRecusa = QStringLiteral("Empresa não cadastrada.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão da Empresa?");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("Conveniadas"));
  m.consultaTitulo = QStringLiteral("Empresas Conveniadas");
  m.consultaLayout = QStringLiteral("Conveniadas");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrEmpConveniada"));
  m.exclusao = [](const Cadastro::LinhaExclusao& l) { return Regras_Cadastro::rgr_excl_EmpConv(l.codigo); };
  return m;
}

}  // namespace Parceiros

frmcadEmpConveniadas::frmcadEmpConveniadas() : CadastroComEndereco(Parceiros::EmpConveniadas()) {
  PoeEndereco();
  QGridLayout* g = areaCampos();

  tdbCon_CodConv = caixaTexto(QStringLiteral("tdbCon_CodConv"), QStringLiteral("Cód. Conveniado"), 6);
  tdbCon_CodConv->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), tdbCon_CodConv));
  tdbCon_CodConv->setAlignment(Qt::AlignRight);
  cmbCon_CodConv = new QComboBox(this);
  cmbCon_CodConv->setObjectName(QStringLiteral("cmbCon_CodConv"));
  g->addWidget(cmbCon_CodConv, g->rowCount() - 1, 2);

  auto dia = [&](const char* nome, const char* rotulo, const char* dica) {
    auto* c = campo(QString::fromUtf8(rotulo), new CaixaNumero(this, QStringLiteral("#0")));
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(QString::fromUtf8(dica));
    c->setMaximo(31);
    c->setNegativos(false);
    return c;
  };
  tdbFechamento = dia("tdbFechamento", "Fechamento", "Dia do Fechamento");
  tdbVencimento = dia("tdbVencimento", "Vencimento", "Dia do vencimento");
  tdbDesconto = dia("tdbDesconto", "% Desconto", "Porcetagem de desconto na venda para empresa conveniada");

  cmbWeb = campo(QStringLiteral("Sistema de Convenios"), new QComboBox(this));
  cmbWeb->setObjectName(QStringLiteral("cmbWeb"));
  cmbWeb->addItem(QStringLiteral("Sistema de Convenio Droga sorla"), 1);
  cmbWeb->addItem(QStringLiteral("Comunix"), 3);
  cmbWeb->addItem(QStringLiteral("Particular"), 4);
  cmbWeb->setCurrentIndex(-1);

  connect(cmbCon_CodConv, &QComboBox::activated, this, [this](int i) {
    tdbCon_CodConv->setText(QString::number(cmbCon_CodConv->itemData(i).toInt()));
  });
  tdbCon_CodConv->installEventFilter(this);
  enterVaiPara(cmbUF, tdbCon_CodConv);
  enterVaiPara(cmbCon_CodConv, tdbFechamento);
  enterVaiPara(cmbWeb, chkDesab);
  Combos();
}

void frmcadEmpConveniadas::Combos() {
  db::Recordset rs;
  strSql = QStringLiteral("select pos_numero, pos_descricao from ") + FuncoesDiv::NomeTabela(QStringLiteral("pos")) +
           QStringLiteral(" where emp_codigo = ? and pos_desabilitado = ? order by pos_numero");
  if (!FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1, {int(intEmpresa), QStringLiteral("N")})) return;
  cmbCon_CodConv->clear();
  for (; !rs.Eof(); rs.MoveNext())
    cmbCon_CodConv->addItem(NuloTexto(rs.value(1)), FuncoesDiv::NuloNumero(rs.value(0)));
  cmbCon_CodConv->setCurrentIndex(-1);
}

bool frmcadEmpConveniadas::tdbCon_CodConv_Validate() {
  const qlonglong n = numeroDaCaixaEmpConv(tdbCon_CodConv);
  const int i = cmbCon_CodConv->findData(int(n));
  cmbCon_CodConv->setCurrentIndex(i);
  if (n == 0 || i >= 0) return true;
  ui::MsgBox(QStringLiteral("Digite um código válido"), ui::Information, kTituloEmpConv);
  tdbCon_CodConv->setText(QStringLiteral("0"));
  tdbCon_CodConv->setFocus();
  return false;
}

bool frmcadEmpConveniadas::ConsisteDepoisDaChave() {
  MensagemStatus(QStringLiteral("Consistindo código Convenio..."));
  if (numeroDaCaixaEmpConv(tdbCon_CodConv) == 0) {
    mensagem(QStringLiteral("Informe o código do conveniado."), "64", QStringLiteral("Consistência"));
    tdbCon_CodConv->setFocus();
    return false;
  }
  return true;
}

bool frmcadEmpConveniadas::ConsisteCamposProprios() {
  const struct {
    const char* status;
    const char* falta;
    QWidget* campo;
    bool vazio;
  } exigidos[] = {
      {"Consistindo endereço...", "Informe o endereço.", tdbEnder, tdbEnder->text().trimmed().isEmpty()},
      {"Consistindo bairro...", "Informe o bairro.", tdbBairro, tdbBairro->text().trimmed().isEmpty()},
      {"Consistindo cep...", "Informe o cep.", TdbCEP, TdbCEP->valor().toLongLong() == 0},
  };
  for (const auto& x : exigidos) {
    MensagemStatus(QString::fromUtf8(x.status));
    if (x.vazio) {
      mensagem(QString::fromUtf8(x.falta), "64", QStringLiteral("Consistência"));
      x.campo->setFocus();
      return false;
    }
  }
  // The days and the discount hold whole numbers from 0 to 31.
  return tdbFechamento->consiste() && tdbVencimento->consiste() && tdbDesconto->consiste();
}

CadastroPadrao::Chave frmcadEmpConveniadas::ChaveComplementar() const {
  return {Par(QStringLiteral("con_cod_conv"), numeroDaCaixaEmpConv(tdbCon_CodConv))};
}

void frmcadEmpConveniadas::GravaCamposProprios(db::Recordset& rs) {
  const QString uf = cmbUF->currentText().toUpper();
  // What the columns cannot hold ends the write in the operation's failure path.
  if (uf.size() > 2) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("UF com mais de 2 caracteres: ") + uf);
  if (cmbWeb->currentIndex() < 0)
    throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Sistema de Convenios não escolhido."));
  rs.setValue(QStringLiteral("con_endereco"), tdbEnder->text().toUpper());
  rs.setValue(QStringLiteral("con_bairro"), tdbBairro->text().toUpper());
  rs.setValue(QStringLiteral("con_cep"), TdbCEP->valor().toLongLong());
  rs.setValue(QStringLiteral("con_cidade"), tdbCidade->text().toUpper());
  rs.setValue(QStringLiteral("con_uf"), uf);
  rs.setValue(QStringLiteral("con_fechamento"), tdbFechamento->valorVariant());
  rs.setValue(QStringLiteral("con_vencimento"), tdbVencimento->valorVariant());
  rs.setValue(QStringLiteral("con_desconto"), tdbDesconto->valorVariant());
  rs.setValue(QStringLiteral("con_web"), cmbWeb->currentText().toUpper() == QLatin1String("COMUNIX")
                                             ? kWebComunix
                                             : cmbWeb->currentData().toInt());
}

void frmcadEmpConveniadas::MostraCamposProprios(db::Recordset& rs) {
  auto texto = [&](const char* c) { return NuloTexto(rs.value(QString::fromLatin1(c))); };
  chave->setText(QString::number(FuncoesDiv::NuloNumero(rs.value(QStringLiteral("con_codigo")))));
  tdbEnder->setText(texto("con_endereco"));
  tdbBairro->setText(texto("con_bairro"));
  tdbCidade->setText(texto("con_cidade"));
  const qlonglong cep = vb::IsNull(rs.value(QStringLiteral("con_cep"))) ? 0 : rs.value(QStringLiteral("con_cep")).toLongLong();
  TdbCEP->setTexto(cep == 0 ? QString() : QString::number(cep).rightJustified(8, QLatin1Char('0')));
  MostraUF(texto("con_uf"));
  const int terminal = FuncoesDiv::NuloNumero(rs.value(QStringLiteral("con_cod_conv")));
  tdbCon_CodConv->setText(QString::number(terminal));
  cmbCon_CodConv->setCurrentIndex(cmbCon_CodConv->findData(terminal));
  tdbFechamento->setValor(FuncoesDiv::NuloNumero(rs.value(QStringLiteral("con_fechamento"))));
  tdbVencimento->setValor(FuncoesDiv::NuloNumero(rs.value(QStringLiteral("con_vencimento"))));
  tdbDesconto->setValor(FuncoesDiv::NuloNumero(rs.value(QStringLiteral("con_desconto"))));
  const QVariant web = rs.value(QStringLiteral("con_web"));
  const int kind = vb::IsNull(web) ? -1 : FuncoesDiv::NuloNumero(web);
  cmbWeb->setCurrentIndex(cmbWeb->findData(kind == kWebComunix ? 3 : kind));
}

void frmcadEmpConveniadas::LimpaCamposProprios() {
  cmbUF->setCurrentIndex(-1);
  cmbCon_CodConv->setCurrentIndex(-1);
  cmbWeb->setCurrentIndex(-1);
}

void frmcadEmpConveniadas::CondicoesProprias(QStringList& condicoes, QVariantList& valores) {
  CondicoesEndereco(condicoes, valores, QStringLiteral("con"));
}

bool frmcadEmpConveniadas::eventFilter(QObject* o, QEvent* e) {
  if (o == tdbCon_CodConv && e->type() == QEvent::FocusOut && isVisible()) tdbCon_CodConv_Validate();
  return CadastroPadrao::eventFilter(o, e);
}
