#include "authorisers/comunix/frmConsultaCartaoComunix.h"

#include "authorisers/comunix/Comunix.h"
#include "authorisers/troca/Troca.h"
#include "authorisers/web/JanelaCartaoWeb.h"
#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

const QString kTituloCx = QStringLiteral("VeskVendas");

QLineEdit* campoCx(QWidget* pai, const char* nome, const char* dica = nullptr) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (dica) e->setToolTip(QString::fromUtf8(dica));
  return e;
}

}  // namespace

frmConsultaCartaoComunix::frmConsultaCartaoComunix(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmConsultaCartaoComunix"));
  setWindowTitle(QStringLiteral("Consulta Cartão Comunix"));
  tdbCartao = campoCx(this, "tdbCartao");
  tdbCodigo = campoCx(this, "tdbCodigo", "Código da empresa");
  tdbempresa = campoCx(this, "tdbempresa", "Código da empresa");
  tdbNome = campoCx(this, "tdbNome", "Nome do funcionário");
  tdbInstrucoes = campoCx(this, "tdbInstrucoes", "Nome do funcionário");
  tdbRestante = campoCx(this, "tdbRestante", "Valor Restante para gasto");
  cmbTipoVenda = new QComboBox(this);
  cmbTipoVenda->setObjectName(QStringLiteral("cmbTipoVenda"));
  tdbNumDocto = new CaixaMascara(this);
  tdbNumDocto->setObjectName(QStringLiteral("tdbNumDocto"));
  tdbNumDocto->setToolTip(QStringLiteral("Número do CPF ou CNPJ"));
  tdbNumDocto->setMascara(Clientes::MascaraCNPJ);
  lblMensagem = new QLabel(this);
  lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
  Label7 = new QLabel(QStringLiteral("Saldo Disponível"), this);
  Label7->setObjectName(QStringLiteral("Label7"));
  cmdGravar = new QPushButton(QStringLiteral("&Gravar"), this);
  cmdGravar->setObjectName(QStringLiteral("cmdGravar"));
  cmdGravar->setToolTip(QStringLiteral("(Insert) -> Inclui ou Altera os dados acima"));
  cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  cmdCancelar->setToolTip(QStringLiteral("(Esc) -> Fecha a tela de Consulta"));
  for (QLineEdit* e : {tdbCodigo, tdbempresa, tdbInstrucoes, tdbRestante}) e->setReadOnly(true);

  auto* g = new QGridLayout(this);
  int linha = 0;
  auto poe = [&](const char* rotulo, QWidget* w, QLabel* l = nullptr) {
    g->addWidget(l ? l : new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
    g->addWidget(w, linha++, 1);
  };
  poe("Número do Cartão", tdbCartao);
  poe("Cód. Empresa", tdbCodigo);
  poe("Nome Empresa", tdbempresa);
  poe("Nome Funcionário", tdbNome);
  poe("Instruções de Venda", tdbInstrucoes);
  poe("Tipo de Venda", cmbTipoVenda);
  poe("", tdbRestante, Label7);
  poe("Documento", tdbNumDocto);
  g->addWidget(lblMensagem, linha++, 0, 1, 2);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(cmdGravar);
  botoes->addWidget(cmdCancelar);
  g->addLayout(botoes, linha, 0, 1, 2);
  resize(560, sizeHint().height());

  connect(cmdGravar, &QPushButton::clicked, this, [this] { cmdGravar_Click(); });
  connect(cmdCancelar, &QPushButton::clicked, this, &frmConsultaCartaoComunix::cmdCancelar_Click);
  connect(tdbNumDocto, &CaixaMascara::proximoNumero, this, &frmConsultaCartaoComunix::GeraDoctoInterno);
  connect(cmbTipoVenda, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) comunix::estado().intTipoVendaComunix = qint16(cmbTipoVenda->itemData(i).toInt());
  });
  for (QWidget* w : {static_cast<QWidget*>(tdbCartao), static_cast<QWidget*>(cmbTipoVenda)}) w->installEventFilter(this);
  installEventFilter(this);

  // Load: the prescription answers of an earlier card go, the settings are read again.
  blnCartaoComunixAtivo = false;
  blnTodosComReceitaComunix = false;
  cmdGravar->setEnabled(false);
  configurado_ = comunix::LeConfiguracao();
}

void frmConsultaCartaoComunix::Prepara(const EntradaCartao& entrada, AlvoCartao* alvoCartao) {
  tdbCodigo->setText(entrada.wEmpresa);
  alvo = alvoCartao;
}

QString frmConsultaCartaoComunix::PreencheZero(const QString& strTexto, int intQuantidade, bool intDireitaEsquerda) {
  return troca::PreencheZero(strTexto, intQuantidade, intDireitaEsquerda);
}

void frmConsultaCartaoComunix::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  tdbCartao->setFocus();
}

void frmConsultaCartaoComunix::ValidaCartao() {
  ui::screen().setMousePointer(ui::vbHourglass);
  struct PonteiroNormalCx {
    ~PonteiroNormalCx() { ui::screen().setMousePointer(ui::vbDefault); }
  } ponteiro;
  if (tdbCartao->text().trimmed().isEmpty()) {
    ui::MsgBox(QStringLiteral("Favor preencher o campo Chapa/cartão!"), ui::OKOnly, kTituloCx);
    tdbCartao->setFocus();
    return;
  }
  if (!configurado_) configurado_ = comunix::LeConfiguracao();
  if (!configurado_ || !comunix::ComunixVerificaAtivo()) {
    ui::MsgBox(QStringLiteral("Não foi possível fazer a comunicação com a Comunix, favor avisar ao suporte!"), ui::OKOnly,
               kTituloCx);
    tdbCartao->setFocus();
    return;
  }
  cartaoEnviado_ = troca::ZerosEsquerda(tdbCartao->text().trimmed(), 16);
  bool validou = false;
  for (int tentativa = 1; tentativa <= 3 && !validou; ++tentativa) {
    lblMensagem->setText(QStringLiteral("Consultando Dados do Cartão. Aguarde ... (%1ª Tentativa)").arg(tentativa));
    lblMensagem->repaint();
    // Each validation shows only its own reply's sale kinds.
    cmbTipoVenda->clear();
    validou = comunix::ComunixValidaCartao(cartaoEnviado_);
  }
  if (!validou) {
    ui::MsgBox(QStringLiteral("Não houve arquivo de retorno. Por favor, tente novamente.!"), ui::OKOnly | ui::Information,
               kTituloCx);
    lblMensagem->clear();
    return;
  }
  const comunix::Estado& e = comunix::estado();
  tdbNome->setText(e.nome);
  tdbInstrucoes->setText(e.instrucoes);
  {
    const QSignalBlocker bloqueio(cmbTipoVenda);
    for (const comunix::TipoVenda& t : e.tipos) cmbTipoVenda->addItem(t.descricao, int(t.codigo));
  }
  cmbTipoVenda->setCurrentIndex(0);
  comunix::estado().intTipoVendaComunix = e.tipos.value(0).codigo;
  tdbRestante->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(e.saldo.value_or(vb::Currency()).toDouble(), 'f', 2));
  const bool mostraSaldo = intConvenioComunix != 542;
  tdbRestante->setVisible(mostraSaldo);
  Label7->setVisible(mostraSaldo);
  repaint();

  db::Recordset rs;
  strSql = QStringLiteral("select cf_docto from ") + FuncoesDiv::NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where cf_nome = ? and (cf_status is null or cf_status <> 5) order by cf_docto");
  if (FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1, {tdbNome->text().trimmed()}) && !rs.Eof()) {
    tdbNumDocto->setMascara(Clientes::MascaraCPF);
    tdbNumDocto->setTexto(FuncoesDiv::NuloTexto(rs.value(0)));
  }
  lblMensagem->clear();
  cmdGravar->setEnabled(true);
  cmbTipoVenda->setFocus();
}

void frmConsultaCartaoComunix::GeraDoctoInterno() {
  const std::optional<QString> docto = RegistroPortador::ProximoDoctoInterno();
  if (!docto) return;
  tdbNumDocto->clear();
  tdbNumDocto->setMascara(Clientes::MascaraCPF);
  tdbNumDocto->setTexto(*docto);
}

bool frmConsultaCartaoComunix::gravaCliente() {
  db::Recordset rs;
  strSql = QStringLiteral("select cf_docto from ") + FuncoesDiv::NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where cf_docto = ?");
  if (!FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1, {tdbNumDocto->texto()})) return false;
  const bool existe = !rs.Eof() && !tdbNumDocto->vazia();
  rs.Close();
  const QString cartao = tdbCartao->text().trimmed();
  QVariant empresa(QMetaType(QMetaType::Int));
  if (!tdbCodigo->text().trimmed().isEmpty()) {
    bool ok = false;
    empresa = tdbCodigo->text().trimmed().toInt(&ok);
    if (!ok) throw vb::Error(13, QStringLiteral("Tipos incompatíveis (empresa)"));
  }
  if (existe) {
    strCmd = QStringLiteral("update ") + FuncoesDiv::NomeTabela(QStringLiteral("clifor")) +
             QStringLiteral(" set con_cartao = ?, con_codigo = ? where cf_docto = ?");
    cnnBanco.Execute(strCmd, {cartao, empresa, tdbNumDocto->texto()});
    return true;
  }
  if (tdbNumDocto->vazia()) {
    GeraDoctoInterno();
    if (tdbNumDocto->vazia()) return false;
  }
  const QString cidade = Conexao::CidadePadraoInstalacao();
  const QString uf = QStringLiteral("SP"), ponto = QStringLiteral(".");
  const QVariant venda = QDateTime(dtDataAtual.isValid() ? dtDataAtual : ui::clock().today(), QTime(0, 0));
  RegistroPortador::Insere({{"cf_docto", tdbNumDocto->texto().trimmed()},
                            {"cf_tipo_docto", 0},
                            {"cf_nome", tdbNome->text().trimmed()},
                            {"cf_ender", ponto}, {"cf_bairro", ponto}, {"cf_cep", 0}, {"cf_cidade", cidade}, {"cf_uf", uf},
                            {"cf_insest", ponto},
                            {"cf_status", 4},
                            {"cf_datacad", venda},
                            {"cf_endercob", ponto}, {"cf_bairrocob", ponto}, {"cf_cepcob", 0},
                            {"cf_cidadecob", cidade}, {"cf_ufcob", uf},
                            {"cf_enderent", ponto}, {"cf_bairroent", ponto}, {"cf_cepent", 0},
                            {"cf_cidadeent", cidade}, {"cf_ufent", uf},
                            {"cf_pais", QStringLiteral("BRASIL")},
                            {"cf_limite", 0},
                            {"cf_desabilitado", QStringLiteral("N")},
                            {"con_codigo", empresa},
                            {"con_cartao", cartao}});
  return true;
}

bool frmConsultaCartaoComunix::cmdGravar_Click() {
  if (tdbCartao->text().trimmed().isEmpty()) {
    ui::MsgBox(QStringLiteral("Digite o código do Cartão do funcionário"), ui::OKOnly, kTituloCx);
    tdbCartao->setFocus();
    return false;
  }
  if (!RegistroPortador::GravaEmTransacao([this] { return gravaCliente(); },
                                          QStringLiteral("frmConsultaCartaoComunix.cmdGravar_Click"), kTituloCx))
    return false;
  tdbNumDocto->setEnabled(false);
  if (intConvenioComunix == 390 || intConvenioComunix == 408) {
    if (ui::MsgBox(QStringLiteral("Venda com RECEITA?"), ui::YesNo | ui::Question, QStringLiteral("Pergunta")) == ui::Yes) {
      blnCartaoComunix = true;
      if (ui::MsgBox(QStringLiteral("Todos os medicamentos possuem receita?"), ui::YesNo | ui::Question,
                     QStringLiteral("Venda convênio")) == ui::Yes)
        blnTodosComReceitaComunix = true;
      else
        blnCartaoComunixAtivo = true;
    }
  }
  accept();
  return true;
}

void frmConsultaCartaoComunix::cmdCancelar_Click() {
  if (tdbNumDocto->vazia() || tdbNumDocto->isEnabled()) tdbNumDocto->clear();
  reject();
}

void frmConsultaCartaoComunix::escreveRetorno() {
  if (retornado_) return;
  retornado_ = true;
  RetornoCartao r;
  if (cmdGravar->isEnabled()) {
    comunix::dblRestanteComunix = comunix::estado().saldo.value_or(vb::Currency());
    if (tdbNumDocto->valor().toULongLong() != 0 && !tdbNumDocto->isEnabled()) {
      r.wNumCartao = tdbCartao->text();
      r.wNomeCartao = tdbNome->text();
      r.wNumDocto = tdbNumDocto->texto();
    }
  }
  if (r.wNumDocto.isEmpty()) r.wNumChapa = QString();
  if (alvo) alvo->RecebeCartao(r);
}

void frmConsultaCartaoComunix::done(int r) {
  escreveRetorno();
  QDialog::done(r);
}

void frmConsultaCartaoComunix::closeEvent(QCloseEvent* e) {
  escreveRetorno();
  QDialog::closeEvent(e);
}

bool frmConsultaCartaoComunix::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == tdbCartao && enter) {
      ValidaCartao();
      return true;
    }
    if (o == cmbTipoVenda && enter) {
      cmdGravar->setFocus();
      return true;
    }
    if (k->key() == Qt::Key_Insert && k->modifiers() == Qt::NoModifier) {
      if (cmdGravar->isEnabled()) cmdGravar_Click();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      cmdCancelar_Click();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
