#include "authorisers/trncentre/JanelasTrn.h"

#include "authorisers/troca/Troca.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace Novartis {

namespace {

int mensagemJTV(const QString& texto, int estilo, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::number(estilo);
  strTitulo = titulo;
  Mensagem();
  return strResposta.toInt();
}

int codigoJTV() {
  bool ok = false;
  const int n = estado().strTrnCodigoResultado.trimmed().toInt(&ok);
  return ok ? n : 0;
}

// The leading number of a status text ("22   " reads 22, empty 0).
int statusJTV(const QVariant& v) {
  const QString t = NuloTexto(v).trimmed();
  int n = 0;
  for (QChar c : t) {
    if (!c.isDigit()) break;
    n = n * 10 + c.digitValue();
  }
  return n;
}

QLabel* rotuloJTV(QWidget* pai, const char* nome, const QString& texto) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QString::fromLatin1(nome));
  return l;
}

QPushButton* botaoJTV(QWidget* pai, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  return b;
}

QLabel* valorJTV(QWidget* pai, const char* nome) {
  QLabel* l = rotuloJTV(pai, nome, QStringLiteral("999999999999"));
  l->setFont(QFont(QStringLiteral("Courier New")));
  return l;
}

// Characters 11 to 60 of each "029" line of the reply, at most `n`.
QStringList comprovanteJTV(const QStringList& linhas, int quantas, int n) {
  QStringList r;
  for (int i = 0; i < quantas && i < linhas.size() && r.size() < n; ++i)
    if (linhas[i].startsWith(QLatin1String("029"))) r << linhas[i].mid(10, 50);
  return r;
}

QString numeroJTV(const QVariant& v) {
  if (v.isNull()) return {};
  return vb::Currency::parse(NuloTexto(v).replace(QLatin1Char('.'), QLatin1Char(','))).toString();
}

// The station's pre-authorised rows of the NSU whose status is above 9, as id markers.
std::optional<QVariantList> naoLiberadosJTV(const QString& nsu, bool todosNsu) {
  db::Recordset rs;
  QString sql = QStringLiteral("select id, stt_prod from ") + NomeTabela(QStringLiteral("novartis_pre")) +
                QStringLiteral(" where estacao = ?");
  QVariantList p{strEstacao};
  if (!todosNsu) sql += QStringLiteral(" and nsu_adm = ?"), p << NsuForma(nsu);
  if (!abretabela(rs, sql, cnnBanco, 1, p)) return std::nullopt;
  QVariantList ids;
  for (; !rs.Eof(); rs.MoveNext())
    if (statusJTV(rs.value(1)) > 9) ids << rs.value(0);
  return ids;
}

QString marcadoresJTV(int n) {
  QStringList m;
  for (int i = 0; i < n; ++i) m << QStringLiteral("?");
  return m.join(QStringLiteral(", "));
}

}  // namespace

// ============================================================ medicines

frmNovartisMedicamentoAut::frmNovartisMedicamentoAut(OrigemTrn* origem, QWidget* pai)
    : QDialog(pai), origem_(origem), venda_(estado().blnTrnResultadoVenda) {
  setObjectName(QStringLiteral("frmNovartisMedicamentoAut"));
  grdAutorizado = GradeAutorizadoTrn(this, "qtd");
  tdbSair = botaoJTV(this, "tdbSair", "Confirmar <F3>");
  BTN_Descartar = botaoJTV(this, "BTN_Descartar", "Descartar <F12>");
  auto* v = new QVBoxLayout(this);
  v->addWidget(grdAutorizado);
  auto* h = new QHBoxLayout;
  h->addStretch();
  h->addWidget(tdbSair);
  h->addWidget(BTN_Descartar);
  v->addLayout(h);
  resize(820, 360);
  connect(tdbSair, &QPushButton::clicked, this, &frmNovartisMedicamentoAut::tdbSair_Click);
  connect(BTN_Descartar, &QPushButton::clicked, this, &frmNovartisMedicamentoAut::BTN_Descartar_Click);
  installEventFilter(this);
  grdAutorizado->installEventFilter(this);
  const QString nsu = NsuForma(estado().varTrnNsuAdm);
  if (!venda_) {
    setWindowTitle(QStringLiteral("Medicamentos - [frmNovartisMedicamentoAut]"));
    if (abretabela(rs_, SqlAutorizadosTrn(), cnnBanco, 1, {strEstacao})) grdAutorizado->Vincula(&rs_);
  } else {
    setWindowTitle(QStringLiteral("Medicamentos não Liberados - [frmNovartisMedicamentoAut]"));
    tdbSair->setVisible(false);
    if (origem_)
      origem_->vinculaAutorizado(
          QStringLiteral("select id, stt_prod_descr, prod_codigo, prod_descr, qtd, pre_bruto, pre_liq as pre_liquido, "
                         "vl_rec_loja as vl_estab_rec, vl_desc from ") +
              NomeTabela(QStringLiteral("novartis_efetivado_itens")) + QStringLiteral(" where nsu_adm = ? order by id"),
          {nsu});
  }
}

void frmNovartisMedicamentoAut::showEvent(QShowEvent* ev) {
  QDialog::showEvent(ev);
  Janelas::IncluiJanela(this);
  Janelas::AjustaTela(this);
  if (!venda_ || avisado_) return;
  avisado_ = true;
  mensagemJTV(QStringLiteral("Verifique com cuidado se todos os medicamentos solicitados anteriormente\n\r") +
                  QStringLiteral("              foram liberados pela Novartis.                      "),
              80, QStringLiteral("Medicamentos autorizados e não autorizados"));
  const auto ids = naoLiberadosJTV(estado().varTrnNsuAdm, false);
  if (!ids || ids->isEmpty()) return;
  grdAutorizado->Vincula(nullptr);
  if (abretabela(rs_,
                 QStringLiteral("select id, stt_prod_descr, prod_codigo, prod_descr, qtd, pre_bruto, pre_liquido, vl_estab_rec, "
                                "vl_desc from ") +
                     NomeTabela(QStringLiteral("novartis_pre")) + QStringLiteral(" where id in (") +
                     marcadoresJTV(int(ids->size())) + QStringLiteral(") order by id"),
                 cnnBanco, 1, *ids))
    grdAutorizado->Vincula(&rs_);
}

void frmNovartisMedicamentoAut::tdbSair_Click() {
  blnTrnConfirmado() = true;
  accept();
}

void frmNovartisMedicamentoAut::BTN_Descartar_Click() {
  blnTrnConfirmado() = false;
  reject();
}

bool frmNovartisMedicamentoAut::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(ev)->key();
    if (k == Qt::Key_F3) return tdbSair_Click(), true;
    if (k == Qt::Key_F12) return BTN_Descartar_Click(), true;
    if (k == Qt::Key_Escape) return true;
  }
  return QDialog::eventFilter(o, ev);
}

// The closing work, in one transaction: what the cashier did not keep goes.
void frmNovartisMedicamentoAut::done(int r) {
  if (!fechado_) {
    fechado_ = true;
    grdAutorizado->Vincula(nullptr);
    rs_.Close();
    EstadoTrn& e = estado();
    const int nivel = cnnBanco.transactionLevel();
    try {
      cnnBanco.BeginTrans();
      if (!venda_ && blnTrnConfirmado()) {
        const auto ids = naoLiberadosJTV(QString(), true);
        if (!ids) throw std::runtime_error("NOVARTIS_PRE");
        if (!ids->isEmpty())
          Executa(QStringLiteral("delete from novartis_pre where id in (") + marcadoresJTV(int(ids->size())) +
                      QStringLiteral(")"),
                  *ids);
        db::Recordset rs;
        if (!abretabela(rs, SqlAutorizadosTrn(), cnnBanco, 1, {strEstacao})) throw std::runtime_error("NOVARTIS_PRE");
        if (!rs.Eof()) e.varTrnNsuAdm = troca::ZerosEsquerda(NuloTexto(rs.value(QStringLiteral("nsu_adm"))), 12);
      } else if (!venda_) {
        Executa(QStringLiteral("delete from novartis_pre where estacao = ?"), {strEstacao});
      } else {
        Executa(QStringLiteral("delete from novartis_efetivado_itens where nsu_adm = ? and stt_prod > 9"),
                {NsuForma(e.varTrnNsuAdm)});
      }
      cnnBanco.CommitTrans();
    } catch (const std::exception& ex) {
      vb::Err().Set(ex);
      while (cnnBanco.transactionLevel() > nivel) cnnBanco.RollbackTrans();
      MensagemStatus(QString());
      mensagemJTV(QStringLiteral("Não foi possível delete registro da tabela NOVARTIS_EFETIVADO\n\r\n\r") + vb::Err().Description,
                  16, QStringLiteral("Novartis") + QStringLiteral("certificacoes"));
    }
    Janelas::RetiraJanela(this);
  }
  QDialog::done(r);
}

// ============================================================ final values

FrmNovartisValores::FrmNovartisValores(const JanelaTrn& janela, QWidget* pai) : QDialog(pai), janela_(janela) {
  setObjectName(QStringLiteral("FrmNovartisValores"));
  setWindowTitle(QStringLiteral("Valores Finais - [FrmNovartisValores]"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(rotuloJTV(this, "LBL_Novartis", QStringLiteral("NOVARTIS")));
  v->addWidget(rotuloJTV(this, "LBL_Venda", QStringLiteral("VENDA AUTORIZADA")));
  auto* fraNumero = new QGroupBox(this);
  fraNumero->setObjectName(QStringLiteral("fraNumero"));
  auto* gn = new QGridLayout(fraNumero);
  const auto par = [](QGridLayout* g, QWidget* pai, int linha, const char* rotulo, QLabel*& valor, const char* nome) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, 0);
    valor = valorJTV(pai, nome);
    g->addWidget(valor, linha, 1);
  };
  par(gn, fraNumero, 0, "NSU .................:", LBL_RetNSU, "LBL_RetNSU");
  par(gn, fraNumero, 1, "Lote ................:", LBL_RetLote, "LBL_RetLote");
  par(gn, fraNumero, 2, "Autorização .........:", LBL_RetAut, "LBL_RetAut");
  v->addWidget(fraNumero);
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* gf = new QGridLayout(frame1);
  par(gf, frame1, 0, "Cartão.................:", LBL_RetCartao, "LBL_RetCartao");
  par(gf, frame1, 1, "Data...................:", LBL_RetData, "LBL_RetData");
  par(gf, frame1, 2, "Hora...................:", LBL_RetHora, "LBL_RetHora");
  par(gf, frame1, 3, "Vl. Tot Liq............:", LBL_RetVlTotLiq, "LBL_RetVlTotLiq");
  par(gf, frame1, 4, "Vl.Rec Loja............:", LBL_RecVlRecTot, "LBL_RecVlRecTot");
  par(gf, frame1, 5, "Vl. Subsídio...........:", LBL_RetSubs, "LBL_RetSubs");
  par(gf, frame1, 6, "% Subsídio ............:", LBL_RetPorc, "LBL_RetPorc");
  v->addWidget(frame1);
  auto* comp = new QGroupBox(QStringLiteral("Modelo Comprovante"), this);
  comp->setObjectName(QStringLiteral("frmComprovante"));
  auto* vc = new QVBoxLayout(comp);
  for (int i = 0; i < 16; ++i) {
    LBL_Comprovante[i] = rotuloJTV(comp, "LBL_Comprovante", QString());
    LBL_Comprovante[i]->setProperty("Index", i);
    LBL_Comprovante[i]->setFont(QFont(QStringLiteral("Courier New")));
    vc->addWidget(LBL_Comprovante[i]);
  }
  v->addWidget(comp);
  BTN_Confirmar = botaoJTV(this, "BTN_Confirmar", "Confirmar <F3>");
  BTN_Anular = botaoJTV(this, "BTN_Anular", "Anular <F12>");
  auto* h = new QHBoxLayout;
  h->addStretch();
  h->addWidget(BTN_Confirmar);
  h->addWidget(BTN_Anular);
  v->addLayout(h);
  setMinimumWidth(420);
  connect(BTN_Confirmar, &QPushButton::clicked, this, &FrmNovartisValores::BTN_Confirmar_Click);
  connect(BTN_Anular, &QPushButton::clicked, this, &FrmNovartisValores::BTN_Anular_Click);
  installEventFilter(this);
  Janelas::IncluiJanela(this);
  Janelas::AjustaTela(this);

  EstadoTrn& e = estado();
  db::Recordset rs;
  if (abretabela(rs,
                 QStringLiteral("select nsu_adm, lote, cod_autorizacao, n_cartao_cli, pre_liq, vl_rec_loja from ") +
                     NomeTabela(QStringLiteral("novartis_efetivado")) + QStringLiteral(" where nsu_adm = ? order by id"),
                 cnnBanco, 1, {NsuForma(e.varTrnNsuAdm)}) &&
      !rs.Eof()) {
    LBL_RetNSU->setText(troca::ZerosEsquerda(NuloTexto(rs.value(0)), 12));
    LBL_RetLote->setText(NuloTexto(rs.value(1)));
    LBL_RetAut->setText(NuloTexto(rs.value(2)));
    LBL_RetCartao->setText(NuloTexto(rs.value(3)));
    const QDateTime agora = ui::clock().now();
    LBL_RetData->setText(agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    LBL_RetHora->setText(agora.time().toString(QStringLiteral("HH:mm:ss")));
    LBL_RetVlTotLiq->setText(numeroJTV(rs.value(4)));
    LBL_RecVlRecTot->setText(numeroJTV(rs.value(5)));
    const vb::Currency liq = vb::Currency::parse(numeroJTV(rs.value(4)).isEmpty() ? QStringLiteral("0") : numeroJTV(rs.value(4)));
    const vb::Currency rec = vb::Currency::parse(numeroJTV(rs.value(5)).isEmpty() ? QStringLiteral("0") : numeroJTV(rs.value(5)));
    LBL_RetSubs->setText((liq - rec).toString());
    // No net total, no share to show.
    if (liq.isZero()) {
      LBL_RetPorc->clear();
    } else {
      const double porc = 100.0 - 100.0 * rec.toDouble() / liq.toDouble();
      LBL_RetPorc->setText(QString::number(qRound(porc)) + QStringLiteral("%"));
    }
  }
  const QStringList recibo = comprovanteJTV(e.varTrnLinhasVenda, e.intTrnQtdLinhas, 16);
  for (int i = 0; i < recibo.size(); ++i) LBL_Comprovante[i]->setText(recibo[i]);
}

void FrmNovartisValores::BTN_Confirmar_Click() {
  blnTrnConfirmado() = true;
  accept();
}

void FrmNovartisValores::BTN_Anular_Click() {
  if (mensagemJTV(QStringLiteral("Deseja anular a venda?"), ui::YesNo | ui::Question, QStringLiteral("Dezider")) != ui::Yes)
    return;
  if (!TrnDesfazVenda(janela_)) return;
  TrnLeDesfazVenda();
  // An undo not answered legibly leaves the sale approved as far as anyone knows: it is named.
  if (estado().blnTrnFalha) return AvisaDesfazimentoPendente(AprovacaoTrn(estado().varTrnNsuAdm, janela_.cartao));
  reject();
}

bool FrmNovartisValores::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(ev)->key();
    if (k == Qt::Key_F3) return accept(), true;
    if (k == Qt::Key_F12) return BTN_Anular_Click(), true;
  }
  return QDialog::eventFilter(o, ev);
}

void FrmNovartisValores::done(int r) {
  Janelas::RetiraJanela(this);
  QDialog::done(r);
}

// ============================================================ benefit voucher

frmNovartisValeBeneficio::frmNovartisValeBeneficio(const JanelaTrn& janela, QWidget* pai) : QDialog(pai), janela_(janela) {
  setObjectName(QStringLiteral("frmNovartisValeBeneficio"));
  setWindowTitle(QStringLiteral("Benefício - [frmNovartisValeBeneficio]"));
  tdbCartao = new QLineEdit(janela.cartao, this);
  tdbCartao->setObjectName(QStringLiteral("tdbCartao"));
  CBox_Ope = new QComboBox(this);
  CBox_Ope->setObjectName(QStringLiteral("CBox_Ope"));
  CBox_Ope->addItem(janela.operador);
  tdbVL = new QLineEdit(this);
  tdbVL->setObjectName(QStringLiteral("tdbVL"));
  LBL_Aguarde = rotuloJTV(this, "LBL_Aguarde", QStringLiteral("Aguarde o processamento . . ."));
  LBL_Aguarde->setVisible(false);
  BTN_Confirma = botaoJTV(this, "BTN_Confirma", "Confirmar <F3>");
  BTN_Anula = botaoJTV(this, "BTN_Anula", "Anula");
  BTN_Sair = botaoJTV(this, "BTN_Sair", "Retornar <Esc>");
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Cartão :"), this), 0, 0);
  g->addWidget(tdbCartao, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Operadora :"), this), 1, 0);
  g->addWidget(CBox_Ope, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Vl. Cartão : "), this), 2, 0);
  g->addWidget(tdbVL, 2, 1);
  g->addWidget(LBL_Aguarde, 3, 0, 1, 2);
  auto* h = new QHBoxLayout;
  for (QPushButton* b : {BTN_Confirma, BTN_Anula, BTN_Sair}) h->addWidget(b);
  g->addLayout(h, 4, 0, 1, 2);
  connect(BTN_Confirma, &QPushButton::clicked, this, &frmNovartisValeBeneficio::Confirma);
  connect(BTN_Anula, &QPushButton::clicked, this, &frmNovartisValeBeneficio::Anula);
  connect(BTN_Sair, &QPushButton::clicked, this, &QDialog::reject);
  installEventFilter(this);
  tdbVL->installEventFilter(this);
  Janelas::IncluiJanela(this);
  Janelas::AjustaTela(this);
}

void frmNovartisValeBeneficio::showEvent(QShowEvent* ev) {
  QDialog::showEvent(ev);
  tdbVL->setFocus();
}

void frmNovartisValeBeneficio::Confirma() {
  EstadoTrn& e = estado();
  const vb::Currency valor = LePrecoTrn(tdbVL->text()).value_or(vb::Currency());
  if (!TrnEnviaVale(janela_, valor)) return;
  TrnLeVale({CBox_Ope->currentText(), tdbCartao->text()}, valor);
  // No voucher read: nothing of an earlier one is confirmed in its place, the window stays.
  if (e.blnTrnFalha) return tdbVL->setFocus();
  const int codigo = codigoJTV();
  if (codigo > 21) {
    LBL_Aguarde->setText(e.strTrnMensagem);
    LBL_Aguarde->setVisible(true);
    return;
  }
  if (codigo == 21) return;
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(true);
  db::Recordset rs;
  if (!abretabela(rs, QStringLiteral("select count(*) from ") + NomeTabela(QStringLiteral("novartis_beneficio")) +
                          QStringLiteral(" where nsu_adm = ?"),
                  cnnBanco, 1, {NsuForma(e.varTrnNsuAdm)}) ||
      rs.value(0).toInt() == 0)
    return;
  TrnConfirmaVenda(janela_, e.varTrnNsuAdm);
  accept();
}

void frmNovartisValeBeneficio::Anula() {
  if (mensagemJTV(QStringLiteral("Deseja anular a venda?"), ui::YesNo | ui::Question, QStringLiteral("Dezider")) != ui::Yes)
    return;
  if (!TrnDesfazVenda(janela_)) return;
  TrnLeDesfazVenda();
  // An undo refused or not answered leaves the voucher granted as far as anyone knows.
  if (estado().blnTrnFalha) return AvisaDesfazimentoPendente(AprovacaoTrn(estado().varTrnNsuAdm, janela_.cartao));
  reject();
}

bool frmNovartisValeBeneficio::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(ev)->key();
    if (k == Qt::Key_F3) return Confirma(), true;
    if (k == Qt::Key_Escape) return reject(), true;
  }
  return QDialog::eventFilter(o, ev);
}

void frmNovartisValeBeneficio::done(int r) {
  Janelas::RetiraJanela(this);
  QDialog::done(r);
}

// ============================================================ cancellation

namespace {
const QString kParcialJTV = QStringLiteral("CANCELAMENTO PARCIAL");
const QString kTotalJTV = QStringLiteral("CANCELAMENTO TOTAL");
enum ColunaJTV { cCodigo, cDescr, cBruto, cLiq, cRecLoja, cDesc, cQtd, cNsu, cOperadora, cCartao, cData, cMarca };
}  // namespace

frmNovartisAnulaVenda::frmNovartisAnulaVenda(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmNovartisAnulaVenda"));
  setWindowTitle(QStringLiteral("Novartis - [frmNovartisAnulaVenda]"));
  Frame1 = new QGroupBox(QStringLiteral("Anula Rezeza Novartis"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  cbox_Cancelamento = new QComboBox(Frame1);
  cbox_Cancelamento->setObjectName(QStringLiteral("cbox_Cancelamento"));
  cbox_Cancelamento->addItems({kParcialJTV, kTotalJTV});
  cbox_Cancelamento->setCurrentIndex(-1);
  CBox_Ope = new QComboBox(Frame1);
  CBox_Ope->setObjectName(QStringLiteral("CBox_Ope"));
  DefinePastas();
  for (const LinhaOperadora& l : LeOperadoras(ArquivoOperadoras())) {
    CBox_Ope->addItem(l.nome);
    estado().strTrnOperador = l.nome;
  }
  CBox_Ope->setCurrentIndex(-1);
  tdbNSU = new QLineEdit(Frame1);
  tdbNSU->setObjectName(QStringLiteral("tdbNSU"));
  BTN_Consulta = botaoJTV(Frame1, "BTN_Consulta", "Consulta <F7>");
  auto* g = new QGridLayout(Frame1);
  g->addWidget(rotuloJTV(Frame1, "LBL_Tipo", QStringLiteral("Tipo :")), 0, 0);
  g->addWidget(cbox_Cancelamento, 0, 1);
  g->addWidget(rotuloJTV(Frame1, "LBL_Ope", QStringLiteral("Operadora :")), 0, 2);
  g->addWidget(CBox_Ope, 0, 3);
  g->addWidget(rotuloJTV(Frame1, "LBL_Cartao", QStringLiteral("NSU :")), 1, 0);
  g->addWidget(tdbNSU, 1, 1);
  g->addWidget(BTN_Consulta, 1, 3);
  LBL_Aguarde = rotuloJTV(this, "LBL_Aguarde", QStringLiteral("Aguarde o processamento . . ."));
  grdNvtEfet = new QTableWidget(0, 12, this);
  grdNvtEfet->setObjectName(QStringLiteral("grdNvtEfet"));
  grdNvtEfet->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Pç. Brt Prd"),
                                         QStringLiteral("Pç. Liq Prd"), QStringLiteral("Vl Rc. Estab Prod"),
                                         QStringLiteral("Vl. Desc Prd"), QStringLiteral("Qtd"), QStringLiteral("NSU"),
                                         QStringLiteral("Operadora"), QStringLiteral("Nº Cartão"), QStringLiteral("Data"),
                                         QString()});
  grdNvtEfet->setSelectionMode(QAbstractItemView::MultiSelection);
  grdNvtEfet->setColumnWidth(cMarca, 20);
  // Each heading whole.
  for (int c = 0; c < grdNvtEfet->columnCount(); ++c)
    if (grdNvtEfet->columnWidth(c) < grdNvtEfet->horizontalHeader()->sectionSizeHint(c))
      grdNvtEfet->setColumnWidth(c, grdNvtEfet->horizontalHeader()->sectionSizeHint(c));
  // On screen: the mark first, then code, description, card, operator and the values.
  QHeaderView* cab = grdNvtEfet->horizontalHeader();
  const int ordem[] = {cMarca, cCodigo, cDescr, cCartao, cOperadora, cBruto, cLiq, cRecLoja, cDesc, cQtd, cNsu, cData};
  for (int pos = 0; pos < 12; ++pos) cab->moveSection(cab->visualIndex(ordem[pos]), pos);
  BTN_Confirmar = botaoJTV(this, "BTN_Confirmar", "Confirmar Estorno <F3>");
  BTN_Limpar = botaoJTV(this, "BTN_Limpar", "Limpar <F6>");
  BTN_Sair = botaoJTV(this, "BTN_Sair", "Sair <Esc>");
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(LBL_Aguarde);
  v->addWidget(grdNvtEfet);
  auto* h = new QHBoxLayout;
  h->addWidget(BTN_Confirmar);
  h->addWidget(BTN_Limpar);
  h->addStretch();
  h->addWidget(BTN_Sair);
  v->addLayout(h);
  resize(900, 420);
  connect(BTN_Consulta, &QPushButton::clicked, this, &frmNovartisAnulaVenda::Procurar);
  connect(BTN_Confirmar, &QPushButton::clicked, this, &frmNovartisAnulaVenda::Confirmar);
  connect(BTN_Limpar, &QPushButton::clicked, this, &frmNovartisAnulaVenda::Limpar);
  connect(BTN_Sair, &QPushButton::clicked, this, &QDialog::reject);
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  Janelas::IncluiJanela(this);
  Janelas::AjustaTela(this);
}

void frmNovartisAnulaVenda::aviso(const QString& texto) {
  LBL_Aguarde->setText(texto);
  LBL_Aguarde->setVisible(true);
}

void frmNovartisAnulaVenda::Procurar() {
  if (tdbNSU->text().isEmpty()) {
    aviso(QStringLiteral("Digite o código NSU."));
    return tdbNSU->setFocus();
  }
  if (CBox_Ope->currentText().isEmpty()) {
    aviso(QStringLiteral("Selecione a operadora."));
    return CBox_Ope->setFocus();
  }
  if (cbox_Cancelamento->currentText().isEmpty()) {
    aviso(QStringLiteral("Escolha a opção Tipo de Cancelamento."));
    return cbox_Cancelamento->setFocus();
  }
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(false);
  db::Recordset rs;
  if (!abretabela(rs,
                  QStringLiteral("select i.prod_codigo, i.prod_descr, i.pre_bruto, i.pre_liq, v.vl_rec_loja, i.vl_desc, i.qtd, "
                                 "v.nsu_adm, v.descr_ope, v.n_cartao_cli, v.data from ") +
                      NomeTabela(QStringLiteral("novartis_efetivado_itens")) + QStringLiteral(" i inner join ") +
                      NomeTabela(QStringLiteral("novartis_efetivado")) +
                      QStringLiteral(" v on v.nsu_adm = i.nsu_adm and v.n_cartao_cli = i.n_cartao_cli and v.data = i.data "
                                     "where v.descr_ope = ? and v.nsu_adm = ? order by i.id"),
                  cnnBanco, 1, {CBox_Ope->currentText(), NsuForma(tdbNSU->text())}))
    return;
  grdNvtEfet->setRowCount(0);
  if (rs.Eof()) {
    aviso(QStringLiteral("Não foi encontrado registro com essas informações."));
    Frame1->setEnabled(true);
    return;
  }
  carregado = true;
  EstadoTrn& e = estado();
  e.varTrnNsuAdm = troca::ZerosEsquerda(NuloTexto(rs.value(7)), 12);
  e.strTrnOperador = NuloTexto(rs.value(8));
  for (int linha = 0; !rs.Eof(); rs.MoveNext(), ++linha) {
    grdNvtEfet->insertRow(linha);
    for (int c = 0; c < 11; ++c) {
      const QVariant v = rs.value(c);
      QString t = NuloTexto(v);
      if (c >= cBruto && c <= cDesc) t = numeroJTV(v);
      if (c == cData) t = v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
      auto* item = new QTableWidgetItem(t);
      if (c != cQtd) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grdNvtEfet->setItem(linha, c, item);
    }
    auto* marca = new QTableWidgetItem;
    marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    marca->setCheckState(Qt::Unchecked);
    marca->setTextAlignment(Qt::AlignCenter);
    grdNvtEfet->setItem(linha, cMarca, marca);
  }
  LBL_Aguarde->setVisible(false);
  Frame1->setEnabled(false);
}

Cancelamento frmNovartisAnulaVenda::cancelamento() const {
  Cancelamento c;
  c.tipo = cbox_Cancelamento->currentText();
  c.nsuVenda = tdbNSU->text();
  for (int l = 0; l < grdNvtEfet->rowCount(); ++l) {
    ItemCancelamento i;
    i.produto = grdNvtEfet->item(l, cCodigo)->text();
    i.qtd = grdNvtEfet->item(l, cQtd)->text().trimmed().toInt();
    i.marcado = grdNvtEfet->item(l, cMarca)->checkState() == Qt::Checked;
    c.itens << i;
  }
  return c;
}

void frmNovartisAnulaVenda::Confirmar() {
  if (cbox_Cancelamento->currentText().isEmpty()) return aviso(QStringLiteral("Escolha a opção Tipo de Cancelamento."));
  EstadoTrn& e = estado();
  const Cancelamento c = cancelamento();
  e.intTrnExcedeLista = 0;
  if (c.tipo == kParcialJTV)
    for (const ItemCancelamento& i : c.itens)
      if (i.marcado) e.intTrnExcedeLista += i.qtd;
  if (c.tipo == kParcialJTV && e.intTrnExcedeLista == 0)
    return aviso(QStringLiteral("Para o Cancelamento Parcial é necessário selecionar os produtos."));
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(false);
  const JanelaTrn j{CBox_Ope->currentText().isEmpty() ? e.strTrnOperador : CBox_Ope->currentText(), QString()};
  if (!TrnEnviaCancelamento(c)) return;
  TrnLeCancelamento(j, c);
  if (e.blnTrnFalha) return CBox_Ope->setFocus();
  if (codigoJTV() > 9) return aviso(e.strTrnMensagem);
  if (!e.blnTrnAprovado) return;  // a reply refused on reading
  db::Recordset rs;
  if (!abretabela(rs, QStringLiteral("select nsu_adm_canc from ") + NomeTabela(QStringLiteral("novartis_cancelamento")) +
                          QStringLiteral(" where nsu_adm_vend = ? order by id desc"),
                  cnnBanco, 1, {NsuForma(tdbNSU->text())}))
    return;
  if (!rs.Eof()) {
    e.varTrnNsuAdm = troca::ZerosEsquerda(NuloTexto(rs.value(0)), 12);
    rs.Close();
    TrnConfirmaCancelamento(j);
    frmNovartisSttCancela stt(c.tipo, c.nsuVenda, this);
    ui::modals().exec(stt);
  }
  Limpar();
}

void frmNovartisAnulaVenda::Limpar() {
  tdbNSU->clear();
  CBox_Ope->setCurrentIndex(-1);
  carregado = false;
  LBL_Aguarde->clear();
  LBL_Aguarde->setVisible(true);
  Frame1->setEnabled(true);
  cbox_Cancelamento->setCurrentIndex(-1);
  grdNvtEfet->setRowCount(0);
  const QString r = ArquivoResposta();
  if (!estado().strSequenciaAutorizador.isEmpty() && troca::ArquivoExiste(r)) QFile::remove(r);
  CBox_Ope->setFocus();
}

void frmNovartisAnulaVenda::changeEvent(QEvent* ev) {
  QDialog::changeEvent(ev);
  if (ev->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  carregado = false;
  objFormAtivo = this;
  ProtocoloBotoes::AtivaBotoes();
}

bool frmNovartisAnulaVenda::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(ev)->key()) {
      case Qt::Key_Escape: return reject(), true;
      case Qt::Key_F3:
      case Qt::Key_F7: return Procurar(), true;
      case Qt::Key_F6: return Limpar(), true;
      default: break;
    }
  }
  return QDialog::eventFilter(o, ev);
}

void frmNovartisAnulaVenda::done(int r) {
  if (!fechado_) {
    fechado_ = true;
    Janelas::RetiraJanela(this);
    objFormAtivo = nullptr;
  }
  QDialog::done(r);
}

// ============================================================ cancellation status

frmNovartisSttCancela::frmNovartisSttCancela(const QString& tipo, const QString& nsuVenda, QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmNovartisSttCancela"));
  setWindowTitle(QStringLiteral("Status de Cancelamento - [frmNovartisSttCancela]"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(rotuloJTV(this, "LBL_Novartis", QStringLiteral("NOVARTIS")));
  v->addWidget(rotuloJTV(this, "LBL_Novartis2", QStringLiteral("CANCELAMENTO DE VENDA")));
  LBL_TipoCancel = rotuloJTV(this, "LBL_TipoCancel", QStringLiteral("Tipo de Cancelamento"));
  v->addWidget(LBL_TipoCancel);
  auto* g = new QGridLayout;
  const auto par = [&](int linha, const char* nomeRotulo, const char* rotulo, QLabel*& valor, const char* nome) {
    g->addWidget(rotuloJTV(this, nomeRotulo, QString::fromUtf8(rotulo)), linha, 0);
    valor = valorJTV(this, nome);
    g->addWidget(valor, linha, 1);
  };
  par(0, "LBL_NSU", "NSU VENDA............:", LBL_RetNSU, "LBL_RetNSU");
  par(1, "LBL_NSUCancel", "NSU Cancelamento.....:", LBL_RetNSUCancel, "LBL_RetNSUCancel");
  par(2, "LBL_Autorizacao", "Autorização .........:", LBL_RetAut, "LBL_RetAut");
  par(3, "LBL_Cartao", "Cartão.................:", LBL_RetCartao, "LBL_RetCartao");
  v->addLayout(g);
  auto* comp = new QGroupBox(QStringLiteral("Modelo Comprovante"), this);
  comp->setObjectName(QStringLiteral("frmComprovante"));
  auto* vc = new QVBoxLayout(comp);
  for (int i = 0; i < 13; ++i) {
    LBL_IMPRIMIR[i] = rotuloJTV(comp, "LBL_IMPRIMIR", QString());
    LBL_IMPRIMIR[i]->setProperty("Index", i);
    LBL_IMPRIMIR[i]->setFont(QFont(QStringLiteral("Courier New")));
    vc->addWidget(LBL_IMPRIMIR[i]);
  }
  v->addWidget(comp);
  BTN_Anula = botaoJTV(this, "BTN_Anula", "Anular <F12>");
  BTN_Retornar = botaoJTV(this, "BTN_Retornar", "Retornar <ESC>");
  auto* h = new QHBoxLayout;
  h->addStretch();
  h->addWidget(BTN_Anula);
  h->addWidget(BTN_Retornar);
  v->addLayout(h);
  connect(BTN_Anula, &QPushButton::clicked, this, &frmNovartisSttCancela::AnulaCanc);
  connect(BTN_Retornar, &QPushButton::clicked, this, &QDialog::reject);
  installEventFilter(this);
  Janelas::AjustaTela(this);
  Janelas::IncluiJanela(this);

  LBL_TipoCancel->setText(tipo);
  db::Recordset rs;
  if (!abretabela(rs,
                  QStringLiteral("select nsu_adm_vend, nsu_adm_canc, pre_aut_canc, n_cartao_cli from ") +
                      NomeTabela(QStringLiteral("novartis_cancelamento")) +
                      QStringLiteral(" where nsu_adm_vend = ? order by id desc"),
                  cnnBanco, 1, {NsuForma(nsuVenda)}))
    return;
  if (!rs.Eof()) {
    LBL_RetNSU->setText(troca::ZerosEsquerda(NuloTexto(rs.value(0)), 12));
    LBL_RetNSUCancel->setText(troca::ZerosEsquerda(NuloTexto(rs.value(1)), 12));
    LBL_RetAut->setText(NuloTexto(rs.value(2)));
    LBL_RetCartao->setText(NuloTexto(rs.value(3)));
  }
  // The window has 13 receipt lines; further "029" lines are not shown.
  const EstadoTrn& e = estado();
  const QStringList recibo = comprovanteJTV(e.varTrnLinhasCancelamento, e.intTrnQtdLinhas, 13);
  for (int i = 0; i < recibo.size(); ++i) LBL_IMPRIMIR[i]->setText(recibo[i]);
}

void frmNovartisSttCancela::AnulaCanc() {
  if (mensagemJTV(QStringLiteral("Deseja anular cancelamento?"), ui::YesNo | ui::Question, QStringLiteral("Dezider")) != ui::Yes)
    return;
  if (!TrnDesfazCancelamento()) return;
  TrnLeDesfazCancelamento();
  if (estado().blnTrnFalha) return AvisaDesfazimentoCancelamentoPendente(estado().varTrnNsuAdm);
  reject();
}

bool frmNovartisSttCancela::eventFilter(QObject* o, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(ev)->key();
    if (k == Qt::Key_Escape) return reject(), true;
  }
  return QDialog::eventFilter(o, ev);
}

void frmNovartisSttCancela::done(int r) {
  Janelas::RetiraJanela(this);
  QDialog::done(r);
}

}  // namespace Novartis
