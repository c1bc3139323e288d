#include "sales/transfers/frmvenFaltas.h"

#include "common/FuncoesDiv.h"
#include "common/MensagemTexto.h"
#include "common/Sessao.h"
#include "common/janelas/frmConsulta.h"
#include "common/relatorio/Relatorio.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/KitJanela.h"
#include "sales/posting/RegrasVenda.h"
#include "sales/transfers/acrFaltas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

constexpr auto kTituloFaltas = "Lançamento de Faltas";
constexpr auto kAnonimoFaltas = "999.999.999-99";

}  // namespace

frmvenFaltas::frmvenFaltas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmvenFaltas"));
  setProperty("Tag", QString());
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  ucsCliFor = widgets::Nomeado(new ZeltoBrumo(this), "ucsCliFor");
  ucsCliFor->setTabela(QStringLiteral("clifor"));
  ucsCliFor->setCaption(QStringLiteral("Cliente"));
  tdbColab = widgets::Nomeado(new QLineEdit(this), "tdbColab", QStringLiteral("Código do Vendedor"));
  cmbColab = widgets::Nomeado(new QComboBox(this), "cmbColab", QStringLiteral("Nome do Vendedor"));
  tdbCodigo = widgets::Nomeado(new QLineEdit(this), "tdbCodigo", QStringLiteral("Código do produto"));
  tdbDescricao = widgets::Nomeado(new QLineEdit(this), "tdbDescricao", QStringLiteral("Descrição do produto"));
  cmdBuscaProd = widgets::Nomeado(new QToolButton(this), "cmdBuscaProd", QStringLiteral("busca de produtos de acordo com código/descrição"));
  cmdBuscaProd->setText(QStringLiteral("..."));
  tdbQtde = widgets::Nomeado(new CaixaNumero(this, QString::fromLatin1(widgets::kFormatoQtde)), "tdbQtde", QStringLiteral("Quantidade de produtos lançados"));
  tdbData = widgets::Nomeado(new CaixaData(this), "tdbData", QStringLiteral("Data do lançamento"));
  tdbDataPre = widgets::Nomeado(new CaixaData(this), "tdbDataPre", QStringLiteral("Data prevista de cehgada"));
  tdbObs = widgets::Nomeado(new QLineEdit(this), "tdbObs", QStringLiteral("Observação do lançamento de faltas"));
  fraStatus = widgets::Nomeado(new QGroupBox(QStringLiteral("Produto Não Comprado"), this), "fraStatus");
  tdbNumero = widgets::Nomeado(new QLineEdit(fraStatus), "tdbNumero");
  tdbCompl = widgets::Nomeado(new QLineEdit(fraStatus), "tdbCompl");
  for (QLineEdit* c : {tdbNumero, tdbCompl}) c->setReadOnly(true);

  auto* corpo = new QVBoxLayout(this);
  corpo->addWidget(ucsCliFor);
  auto* f = new QFormLayout;
  auto* vend = new QHBoxLayout;
  vend->addWidget(tdbColab);
  vend->addWidget(cmbColab, 1);
  f->addRow(QStringLiteral("Vendedor"), vend);
  auto* prod = new QHBoxLayout;
  prod->addWidget(tdbCodigo);
  prod->addWidget(cmdBuscaProd);
  f->addRow(QStringLiteral("Código"), prod);
  f->addRow(QStringLiteral("Descrição"), tdbDescricao);
  f->addRow(QStringLiteral("Quantidade"), tdbQtde);
  f->addRow(QStringLiteral("Data"), tdbData);
  f->addRow(QStringLiteral("Data Prevista"), tdbDataPre);
  f->addRow(QStringLiteral("Observação"), tdbObs);
  corpo->addLayout(f);
  auto* st = new QFormLayout(fraStatus);
  st->addRow(QStringLiteral("Nº. Pedido"), tdbNumero);
  st->addRow(QStringLiteral("Complemento"), tdbCompl);
  corpo->addWidget(fraStatus);

  connect(cmbColab, qOverload<int>(&QComboBox::activated), this, &frmvenFaltas::cmbColab_Click);
  connect(cmdBuscaProd, &QToolButton::clicked, this, [this] {
    objFormAtivo = this;
    if (QWidget* w = Formularios::Cria(QStringLiteral("frmvenBuscaProd"))) Formularios::MostraModal(w);
    foco(tdbQtde);
  });
  for (QWidget* w : std::initializer_list<QWidget*>{tdbColab, cmbColab, tdbCodigo, tdbDescricao}) w->installEventFilter(this);

  ProtocoloBotoes::Participa(this, &adoRSFaltas);
  ucsCliFor->setConex(&cnnBanco, strBanco == QLatin1String("SQLServer"));
  MensagemStatus(QStringLiteral("Preenchendo vendedores..."));
  strSql = QStringLiteral("select col_codigo, col_nome from") + NomeTabela("colaboradores") +
           QStringLiteral("where emp_codigo = ? and col_status in ('V') and col_desabilitado = 'N' order by col_codigo");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa)})) return;
  if (!adoRSAux.Eof()) {
    cmbColab->clear();
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      cmbColab->addItem(NuloTexto(adoRSAux.value("col_nome")), NuloNumero(adoRSAux.value("col_codigo")));
  }
  cmbColab->setCurrentIndex(-1);
  MensagemStatus(QStringLiteral("Abrindo tabela..."));
  if (!abreTodas()) return;
  recontagem();
  ProtocoloBotoes::BotoesNavegacao(adoRSFaltas);
  MensagemStatus(QString());
  if (adoRSFaltas.Eof()) Limpar();
  else Display();
}

frmvenFaltas::~frmvenFaltas() {
  if (objFormAtivo == this) objFormAtivo = nullptr;
}

bool frmvenFaltas::abreTodas() {
  strSqlProcura = QStringLiteral("select * from") + NomeTabela("faltas") + QStringLiteral("where emp_codigo = ? and est_codigo = ?");
  return abretabela(adoRSFaltas, strSqlProcura, cnnBanco, 0, {int(intEmpresa), int(intEstab)});
}

void frmvenFaltas::recontagem() { setWindowTitle(ContaRegistros(adoRSFaltas, QString::fromUtf8(kTituloFaltas), false)); }

void frmvenFaltas::mensagem(const QString& texto, const char* botoes, const QString& titulo) {
  Mensagem(texto, botoes, titulo);
}

void frmvenFaltas::foco(QWidget* w) { widgets::Foca(w); }

QDateTime frmvenFaltas::dataHoraGravacao() const {
  const QTime agora = ui::clock().now().time();
  return QDateTime(tdbData->data().value_or(QDate()), QTime(agora.hour(), agora.minute(), agora.second()));
}

bool frmvenFaltas::event(QEvent* e) {
  if (e->type() == QEvent::WindowDeactivate && objFormAtivo == this) objFormAtivo = nullptr;
  return QWidget::event(e);
}

bool frmvenFaltas::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return false;
    if (o == tdbColab) tdbColab_Validate();
    else if (o == tdbDescricao && !tdbDescricao_Validate())
      QMetaObject::invokeMethod(this, [this] { foco(tdbDescricao); }, Qt::QueuedConnection);
    return false;
  }
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
  if (o == cmbColab) {
    cmbColab_Click();
    foco(tdbCodigo);
    return true;
  }
  if (o == tdbCodigo) {
    if (tdbCodigo->text().isEmpty()) {
      foco(tdbDescricao);
    } else if (leprodutos()) {
      foco(tdbQtde);
    } else {
      mensagem(QStringLiteral("Código não cadastrado!"), "64", QString::fromUtf8(kTituloFaltas));
      foco(tdbCodigo);
    }
    return true;
  }
  return false;
}

void frmvenFaltas::closeEvent(QCloseEvent* e) {
  MensagemStatus(QStringLiteral("Fechando tabela..."));
  if (adoRSFaltas.isOpen()) adoRSFaltas.Close();
  MensagemStatus(QString());
  Janelas::RetiraJanela(this);
  if (objFormAtivo == this) objFormAtivo = nullptr;
  e->accept();
}

// ---- Seller and product

void frmvenFaltas::cmbColab_Click() {
  if (cmbColab->currentIndex() >= 0) tdbColab->setText(cmbColab->currentData().toString());
}

void frmvenFaltas::tdbColab_Validate() {
  cmbColab->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbColab, int(vb::Val(tdbColab->text()))));
}

bool frmvenFaltas::leprodutos() {
  strSql = QStringLiteral("select prod_descr from") + NomeTabela("produtos") + QStringLiteral("where prod_codigo = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {tdbCodigo->text().toUpper()})) return false;
  if (adoRSAux.Eof()) {
    tdbDescricao->clear();
    return false;
  }
  tdbDescricao->setText(NuloTexto(adoRSAux.value("prod_descr")));
  return true;
}

bool frmvenFaltas::tdbDescricao_Validate() {
  const QString d = tdbDescricao->text().trimmed();
  if (d.isEmpty()) return true;
  return RegrasVenda::ValidaDescricao(
      d, tdbCodigo, {},
      [this] {
        if (leprodutos()) foco(tdbQtde);
      },
      [this] {
        objFormAtivo = this;
        if (QWidget* w = Formularios::Cria(QStringLiteral("frmvenBuscaProd"))) Formularios::MostraModal(w);
      });
}

// ---- Record operations

void frmvenFaltas::Limpar() {
  ucsCliFor->Limpa();
  Janelas::LimpaCampos(this);
  cmbColab->setCurrentIndex(-1);
  tdbQtde->setValor(QVariant());
  tdbData->setData(QVariant());
  tdbDataPre->setData(QVariant());
  ProtocoloBotoes::BotoesNavegacao(adoRSFaltas);
  recontagem();
  foco(ucsCliFor->txtNome);
}

bool frmvenFaltas::ConsisteCampos() {
  const QString titulo = QString::fromUtf8(kTituloFaltas);
  MensagemStatus(QStringLiteral("Consistindo código..."));
  const auto falha = [&](const QString& texto, QWidget* campo) {
    mensagem(texto, "64", titulo);
    foco(campo);
    return false;
  };
  if (tdbCodigo->text().isEmpty()) return falha(QStringLiteral("Informe Código do Produto"), tdbCodigo);
  db::Recordset adoRSAux2;
  strSql = QStringLiteral("select prod_codigo from") + NomeTabela("produtos") + QStringLiteral("where prod_codigo = ?");
  // The code is stored upper-cased, so it is checked so too.
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {tdbCodigo->text().toUpper()})) return false;
  if (adoRSAux2.Eof()) return falha(QStringLiteral("Produto não cadastrado!"), tdbCodigo);
  if (ucsCliFor->Docto().isEmpty()) return falha(QStringLiteral("Você deve escolhe um cliente."), ucsCliFor->txtNome);
  if (cmbColab->currentIndex() < 0) return falha(QStringLiteral("Você deve selecionar um Vendedor."), tdbColab);
  if (tdbQtde->valorOuZero().isZero()) return falha(QStringLiteral("Você deve digita a quantidade de produtos."), tdbQtde);
  if (!tdbData->data()) return falha(QStringLiteral("Você deve digita a data de lançamento."), tdbData);
  MensagemStatus(QString());
  return true;
}

void frmvenFaltas::Setrecord() {
  adoRSFaltas.setValue("emp_codigo", int(intEmpresa));
  adoRSFaltas.setValue("est_codigo", int(intEstab));
  adoRSFaltas.setValue("col_codigo", cmbColab->currentData());
  adoRSFaltas.setValue("cf_docto", ucsCliFor->Docto());
  adoRSFaltas.setValue("prod_codigo", tdbCodigo->text().toUpper());
  adoRSFaltas.setValue("fal_datahora", dataHoraGravacao());
  const auto prevista = tdbDataPre->data();
  adoRSFaltas.setValue("fal_prevista", prevista ? QVariant(prevista->startOfDay()) : QVariant());
  adoRSFaltas.setValue("fal_qtde", tdbQtde->valorVariant());
  adoRSFaltas.setValue("fal_obs", tdbObs->text().isEmpty() ? QVariant() : QVariant(tdbObs->text()));
  adoRSFaltas.setValue("fal_status", QStringLiteral("N"));
}

void frmvenFaltas::Incluir() {
  if (!ConsisteCampos()) return;
  MensagemStatus(QStringLiteral("Procurando registro..."));
  db::Recordset adoRSAux2;
  strSql = QStringLiteral("select id from") + NomeTabela("faltas") +
           QStringLiteral("where emp_codigo = ? and est_codigo = ? and cf_docto = ? and col_codigo = ? and fal_datahora = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1,
                  {int(intEmpresa), int(intEstab), ucsCliFor->Docto(), cmbColab->currentData(), dataHoraGravacao()}))
    return;
  if (!adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Lançamento já cadastrado."), "64", QStringLiteral("Lançamento de faltas"));
    foco(ucsCliFor->txtNome);
    return;
  }
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Incluindo registro..."));
  try {
    adoRSFaltas.AddNew();
    Setrecord();
    adoRSFaltas.Update();
  } catch (const vb::Error& e) {
    GravaLogErro(QStringLiteral("frmvenFaltas.incluir"));
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    CancelaEdicao(adoRSFaltas, 0);
    mensagem(QStringLiteral("Não foi possível incluir o lançamento de faltas.\n\r") + e.description(), "16",
             QStringLiteral("lançamento de faltas"));
    return;
  }
  Limpar();
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  foco(ucsCliFor->txtNome);
}

void frmvenFaltas::Atualiza() {
  if (!adoRSFaltas.isOpen() || adoRSFaltas.Eof() || adoRSFaltas.Bof()) return;
  if (NuloTexto(adoRSFaltas.value("fal_status")) == QLatin1String("S")) {
    mensagem(QStringLiteral("Lançamento não pode ser alterado, pois o produto já foi comprado!"), "64",
             QString::fromUtf8(kTituloFaltas));
    return;
  }
  if (!ConsisteCampos()) return;
  MensagemStatus(QStringLiteral("Procurando registro..."));
  ui::screen().setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Atualizando registro..."));
  try {
    Setrecord();
    adoRSFaltas.Update();
  } catch (const vb::Error& e) {
    GravaLogErro(QStringLiteral("frmvenFaltas.atualiza"));
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    CancelaEdicao(adoRSFaltas, 1);
    mensagem(QStringLiteral("A atualização não pode ser efetuada.\n\rAcerte e tente novamente!\n\r") + e.description(), "16",
             QStringLiteral("Lançamentos de faltas"));
    Limpar();
    return;
  }
  if (adoRSFaltas.Eof()) {
    mensagem(QStringLiteral("Não existem linhas para esta condição."), "64", QString::fromUtf8(kTituloFaltas));
    Limpar();
  } else {
    Display();
  }
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
}

void frmvenFaltas::Excluir() {
  if (!adoRSFaltas.isOpen() || adoRSFaltas.Eof() || adoRSFaltas.Bof()) return;
  mensagem(QStringLiteral("Confirma Exclusão de Lançamento de Faltas?"), "292", QString::fromUtf8(kTituloFaltas));
  if (strResposta != QLatin1String("6")) return;
  MensagemStatus(QStringLiteral("Excluindo registro..."));
  adoRSFaltas.Delete();
  adoRSFaltas.Requery();
  if (!adoRSFaltas.Eof()) {
    adoRSFaltas.MoveFirst();
    Display();
    return;
  }
  MensagemStatus(QStringLiteral("Remontando cursor, aguarde ..."));
  if (!abreTodas()) return;
  MensagemStatus(QString());
  Limpar();
}

void frmvenFaltas::Procurar() {
  try {
    ui::screen().setMousePointer(ui::vbHourglass);
    MensagemStatus(QStringLiteral("Definindo chave de pesquisa..."));
    strSqlProcura = QStringLiteral("select * from") + NomeTabela("faltas") + QStringLiteral("where emp_codigo = ? and est_codigo = ?");
    QVariantList v{int(intEmpresa), int(intEstab)};
    if (!ucsCliFor->Docto().isEmpty()) {
      strSqlProcura += QStringLiteral(" and cf_docto = ?");
      v << ucsCliFor->Docto();
    }
    if (cmbColab->currentIndex() >= 0) {
      strSqlProcura += QStringLiteral(" and col_codigo = ?");
      v << int(vb::Val(tdbColab->text()));
    }
    if (!tdbCodigo->text().isEmpty()) {
      strSqlProcura += QStringLiteral(" and prod_codigo = ?");
      v << tdbCodigo->text();
    }
    if (const auto d = tdbData->data()) {
      strSqlProcura += QStringLiteral(" and fal_datahora between ? and ?");
      v << QDateTime(*d, QTime(0, 0, 0)) << QDateTime(*d, QTime(23, 59, 59));
    }
    if (const auto d = tdbDataPre->data()) {
      strSqlProcura += QStringLiteral(" and fal_prevista = ?");
      v << d->startOfDay();
    }
    strSqlProcura += QStringLiteral(" order by emp_codigo, est_codigo, prod_codigo");
    MensagemStatus(QStringLiteral("Abrindo tabela..."));
    const bool aberto = abretabela(adoRSFaltas, strSqlProcura, cnnBanco, 0, v);
    MensagemStatus(QString());
    ui::screen().setMousePointer(ui::vbDefault);
    if (!aberto) return;
    if (!adoRSFaltas.Eof()) {
      Display();
      return;
    }
    mensagem(QStringLiteral("Não existem linhas para esta condição."), "64", QStringLiteral("Lançamento de faltas"));
    ProtocoloBotoes::BotoesNavegacao(adoRSFaltas);
    recontagem();
  } catch (const vb::Error& e) {
    MensagemStatus(QString());
    RegrasVenda::FalhaProcura(e, QStringLiteral("frmvenFaltas.procurar"), QStringLiteral("16"),
                              QString::fromUtf8(kTituloFaltas));
    Limpar();
    ucsCliFor->setFocus();
  }
}

void frmvenFaltas::Display() {
  if (!adoRSFaltas.isOpen() || adoRSFaltas.Eof() || adoRSFaltas.Bof()) return;
  cmbColab->setCurrentIndex(Janelas::BuscaItemDataCombo(cmbColab, NuloNumero(adoRSFaltas.value("col_codigo"))));
  if (cmbColab->currentIndex() >= 0) cmbColab_Click();
  else tdbColab->clear();
  const QString docto = NuloTexto(adoRSFaltas.value("cf_docto"));
  ucsCliFor->setDocto(docto == QLatin1String(kAnonimoFaltas) ? QString() : docto);
  tdbCodigo->setText(NuloTexto(adoRSFaltas.value("prod_codigo")));
  tdbData->setData(adoRSFaltas.value("fal_datahora").isNull() ? QVariant()
                                                                : QVariant(adoRSFaltas.value("fal_datahora").toDate()));
  tdbDataPre->setData(adoRSFaltas.value("fal_prevista").isNull() ? QVariant()
                                                                   : QVariant(adoRSFaltas.value("fal_prevista").toDate()));
  tdbQtde->setValor(adoRSFaltas.value("fal_qtde"));
  tdbObs->setText(NuloTexto(adoRSFaltas.value("fal_obs")));
  if (!tdbCodigo->text().isEmpty()) leprodutos();
  else tdbDescricao->clear();
  fraStatus->setTitle(NuloTexto(adoRSFaltas.value("fal_status")) == QLatin1String("N") ? QStringLiteral("Produto Não Comprado")
                                                                                       : QStringLiteral("Produto Já Comprado"));
  tdbNumero->setText(NuloTexto(adoRSFaltas.value("comp_numero")));
  tdbCompl->setText(NuloTexto(adoRSFaltas.value("comp_compl")));
  MensagemStatus(QString());
  ProtocoloBotoes::BotoesNavegacao(adoRSFaltas);
  recontagem();
}

void frmvenFaltas::Consultar() {
  frmConsulta::Instancia()->PreencheGrid(adoRSFaltas, QStringLiteral("Faltas"), QStringLiteral("faltas"),
                                         QStringLiteral("frmvenFaltas"));
}

void frmvenFaltas::Primeiro() { ProtocoloBotoes::regprimeiro(adoRSFaltas); }
void frmvenFaltas::Anterior() { ProtocoloBotoes::reganterior(adoRSFaltas); }
void frmvenFaltas::Proximo() { ProtocoloBotoes::regproximo(adoRSFaltas); }
void frmvenFaltas::Ultimo() { ProtocoloBotoes::regultimo(adoRSFaltas); }

void frmvenFaltas::Imprimir() {
  ui::screen().setMousePointer(ui::vbDefault);
  acrFaltas desenho(adoRSFaltas);
  AbreRelatorio(adoRSFaltas, desenho);
}
