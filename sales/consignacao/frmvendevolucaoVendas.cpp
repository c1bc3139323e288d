#include "sales/consignacao/frmvendevolucaoVendas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/regras/Impressoras.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Connection.h"
#include "platform/db/EmLista.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/widgets/KitJanela.h"
#include "platform/widgets/ListGrid.h"
#include "printing/ImpPedOrc.h"
#include "sales/counter/frmvenVendas.h"
#include "sales/dialogos/AlvoConsignacao.h"
#include "sales/posting/Travas.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSqlQuery>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

const QString kTituloConsignados = QStringLiteral("Manutenção de consignados");

// A flag of the list: set is -1 (any value but 0 or Null counts).
bool marcadoConsig(const QVariant& v) { return v.isValid() && !v.isNull() && v.toDouble() != 0; }

widgets::LayoutGrade layoutConsignados() {
  widgets::LayoutGrade l = widgets::ColunasDe({
      {"con_numero", "N. Consig", 70}, {"con_data", "Data", 80}, {"prod_codigo", "Codigo", 100},
      {"prod_descr", "Descriçaõ Produtos", 250}, {"con_qtde", "Qtde.", 60}, {"con_itemdev", "Devolvido", 75},
      {"con_devolucao", "D. Movimentação", 120}, {"con_vendido", "Vendido", 65}, {"con_vend", "Qtde Vend", 80},
      {"con_compl", "complemento", 0},
  });
  using J = frmvendevolucaoVendas;
  for (int c : {J::ColNumero, J::ColData, J::ColCodigo, J::ColDescricao, J::ColQtde, J::ColMovimentacao})
    l.colunas[c].travada = true;
  l.colunas[J::ColDevolvido].caixa = l.colunas[J::ColVendido].caixa = true;
  l.colunas[J::ColComplemento].oculta = true;
  return l;
}

}  // namespace

frmvendevolucaoVendas::frmvendevolucaoVendas(AlvoConsignacao* alvo, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      alvo_(alvo) {
  setObjectName(QStringLiteral("frmvendevolucaoVendas"));
  setWindowTitle(kTituloConsignados);
  auto* g = new QGridLayout(this);
  g->setSizeConstraint(QLayout::SetFixedSize);

  ucsCliFor = new ZeltoBrumo(this);
  ucsCliFor->setObjectName(QStringLiteral("ucsCliFor"));
  ucsCliFor->setTabela(QStringLiteral("clifor"));
  ucsCliFor->setCaption(QStringLiteral("Cliente"));
  ucsCliFor->setSemcadastro(true);
  g->addWidget(ucsCliFor, 0, 0, 1, 3);

  auto* botoes = new QHBoxLayout;
  Label1 = new QLabel(QStringLiteral("Devolver"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  cmdAtualDev = widgets::Botao("cmdAtualDev", QStringLiteral("&Atual"), this);
  cmdDevolver = widgets::Botao("cmdDevolver", QStringLiteral("&Tudo"), this);
  Label2 = new QLabel(QStringLiteral("Vender"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  cmdAtualVen = widgets::Botao("cmdAtualVen", QStringLiteral("Atua&l"), this);
  cmdVender = widgets::Botao("cmdVender", QStringLiteral("T&udo"), this);
  cmdFinaliza = widgets::Botao("cmdFinaliza", QStringLiteral("&Finalizar"), this);
  cmdFinaliza->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, cmdAtualDev, cmdDevolver, Label2, cmdAtualVen, cmdVender})
    botoes->addWidget(w);
  botoes->addStretch();
  botoes->addWidget(cmdFinaliza);
  g->addLayout(botoes, 1, 0, 1, 3);

  Frame1 = new QGroupBox(QStringLiteral("Itens"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f = new QVBoxLayout(Frame1);
  grdItens = new widgets::ListGrid(Frame1);
  grdItens->setObjectName(QStringLiteral("grdItens"));
  grdItens->setAlternatingRowColors(true);
  grdItens->setLayoutGrade(layoutConsignados());
  grdItens->setPermiteAlterar(true);
  grdItens->setTituloErro(QStringLiteral("Consignação"));
  grdItens->setMinimumSize(940, 300);
  f->addWidget(grdItens);
  g->addWidget(Frame1, 2, 0, 1, 3);

  grdItens->setAntesDeEditar([this](int linha, int coluna) { return antesDeEditar(linha, coluna); });
  grdItens->setAntesDeAtualizar([this](int coluna, QVariant& v) { return antesDeAtualizar(coluna, v); });
  connect(grdItens, &widgets::ListGrid::celulaEditada, this, [this] { celulaEditada(); });
  connect(grdItens, &QAbstractItemView::clicked, this, [this] { celulaEditada(); });
  grdItens->viewport()->installEventFilter(this);
  connect(ucsCliFor, &ZeltoBrumo::Selecionado, this, &frmvendevolucaoVendas::ucsCliFor_Selecionado);
  connect(cmdAtualDev, &QPushButton::clicked, this, &frmvendevolucaoVendas::cmdAtualDev_Click);
  connect(cmdDevolver, &QPushButton::clicked, this, &frmvendevolucaoVendas::cmdDevolver_Click);
  connect(cmdAtualVen, &QPushButton::clicked, this, &frmvendevolucaoVendas::cmdAtualVen_Click);
  connect(cmdVender, &QPushButton::clicked, this, &frmvendevolucaoVendas::cmdVender_Click);
  connect(cmdFinaliza, &QPushButton::clicked, this, &frmvendevolucaoVendas::cmdFinaliza_Click);
  habilitaBotoes();

  // Load: centred, the selector on the session's connection, then the caller's customer.
  Janelas::AjustaTela(this);
  ucsCliFor->setConex(&cnnBanco);
  if (alvo_) {
    const QString docto = alvo_->DoctoConsignacao();
    if (!docto.isEmpty()) ucsCliFor->setDocto(docto);
  }
}

frmvendevolucaoVendas::~frmvendevolucaoVendas() {
  // The list outlives the window: the grid lets go of it first.
  grdItens->Vincula(nullptr);
}

bool frmvendevolucaoVendas::eventFilter(QObject* o, QEvent* e) {
  if (o == grdItens->viewport() && e->type() == QEvent::MouseButtonDblClick) grdItens_DblClick();
  return QDialog::eventFilter(o, e);
}

void frmvendevolucaoVendas::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Each activation puts the top at 1600 twips; the window never becomes the active one.
  if (const QScreen* s = screen()) move(x(), s->availableGeometry().top() + 1600 / 15);
}

void frmvendevolucaoVendas::keyPressEvent(QKeyEvent* e) {
  short tecla = ProtocoloBotoes::CodigoTecla(e->key());
  if (tecla != 0 && e->key() != Qt::Key_Escape && ProtocoloBotoes::ExecutaBotao(QString(), tecla)) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

// ---- the list

QString frmvendevolucaoVendas::SqlDaLista() {
  return QStringLiteral("select a.*, b.prod_descr, c.con_data, c.col_codigo, c.cf_docto from") + NomeTabela("consig_item") +
      QStringLiteral("a,") + NomeTabela("produtos") + QStringLiteral("b,") + NomeTabela("consignacao") +
      QStringLiteral("c where a.emp_codigo = ? and a.est_codigo = ? and c.cf_docto = ? and c.con_status = 'A' and "
                     "a.con_numero = c.con_numero and a.con_compl = c.con_compl and a.emp_codigo = c.emp_codigo and "
                     "a.est_codigo = c.est_codigo and (a.con_itemdev = 0 or a.con_itemdev is null) and "
                     "(a.con_vendido = 0 or a.con_vendido is null) and a.prod_codigo = b.prod_codigo"
                     " order by a.con_numero, a.prod_codigo");
}

void frmvendevolucaoVendas::ucsCliFor_Selecionado() {
  MensagemStatus(QStringLiteral("Preenchendo itens..."));
  grdItens->GravaLinha();
  const QString sql = SqlDaLista();
  grdItens->Vincula(nullptr);
  if (!abretabela(adoRSAux8, sql, cnnBanco, 0, {intEmpresa, intEstab, ucsCliFor->Docto()})) {
    // Reported; the closed list shows no rows, so nothing stale can be marked or taken.
    grdItens->Vincula(&adoRSAux8);
    habilitaBotoes();
    return;
  }
  grdItens->Vincula(&adoRSAux8);
  setWindowTitle(ContaRegistros(adoRSAux8, QStringLiteral("Manutenção das Consignações"), false));
  habilitaBotoes();
}

void frmvendevolucaoVendas::habilitaBotoes() {
  const bool varias = adoRSAux8.isOpen() && grdItens->recordset() == &adoRSAux8 && adoRSAux8.RecordCount() > 1;
  for (QPushButton* b : {cmdAtualDev, cmdDevolver, cmdAtualVen, cmdVender}) b->setEnabled(varias);
}

// ---- editing rules

bool frmvendevolucaoVendas::antesDeEditar(int linha, int coluna) {
  const QVariant nulo;
  const QDate hoje = ui::clock().today();
  switch (coluna) {
    case ColQtdeVend: return !marcadoConsig(grdItens->Celula(linha, ColDevolvido));
    case ColDevolvido:
      if (!marcadoConsig(grdItens->Celula(linha, ColDevolvido))) {
        grdItens->DefineCelula(linha, ColVendido, 0);
        grdItens->DefineCelula(linha, ColMovimentacao, hoje);
        grdItens->DefineCelula(linha, ColQtdeVend, 0);
      } else {
        grdItens->DefineCelula(linha, ColMovimentacao, nulo);
        grdItens->DefineCelula(linha, ColQtdeVend, nulo);
      }
      return true;
    case ColVendido:
      if (!marcadoConsig(grdItens->Celula(linha, ColVendido))) {
        grdItens->DefineCelula(linha, ColDevolvido, 0);
        grdItens->DefineCelula(linha, ColMovimentacao, hoje);
        grdItens->DefineCelula(linha, ColQtdeVend, grdItens->Celula(linha, ColQtde));
      } else {
        grdItens->DefineCelula(linha, ColMovimentacao, nulo);
        grdItens->DefineCelula(linha, ColQtdeVend, nulo);
      }
      return true;
    default: return coluna != ColComplemento;
  }
}

bool frmvendevolucaoVendas::antesDeAtualizar(int coluna, QVariant& valor) {
  if (coluna != ColQtdeVend || valor.isNull() || !valor.isValid()) return true;
  // A typed sold quantity: a number (decimal comma) from 0 to the consigned quantity.
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  bool ok = false;
  const double qtde = br.toDouble(valor.toString().trimmed(), &ok);
  const double consignada = grdItens->Celula(grdItens->Row(), ColQtde).toDouble();
  if (!ok || qtde < 0 || qtde > consignada) {
    strMensagem = QStringLiteral("A quantidade vendida deve ser um número entre 0 e a quantidade consignada (") +
                  br.toString(consignada, 'g', 15) + QStringLiteral(").");
    strBotoes = QStringLiteral("48");
    strTitulo = QStringLiteral("Consignação");
    Mensagem();
    return false;
  }
  valor = qtde;
  return true;
}

void frmvendevolucaoVendas::celulaEditada() {
  // Each tick and typed quantity is written to consig_item at once.
  grdItens->GravaLinha();
}

// ---- the buttons

void frmvendevolucaoVendas::cmdAtualDev_Click() {
  marcaLinhas(Marca::Devolvido, true, ".AtualDevolucao (item)", QStringLiteral("Não foi possível Devolver os itens atual."));
}
void frmvendevolucaoVendas::cmdDevolver_Click() {
  marcaLinhas(Marca::Devolvido, false, ".Devolucao (item)", QStringLiteral("Não foi possível Devolver os itens."));
}
void frmvendevolucaoVendas::cmdAtualVen_Click() {
  marcaLinhas(Marca::Vendido, true, ".AtualVendido (item)", QStringLiteral("Não foi possível Vender os itens atual."));
}
void frmvendevolucaoVendas::cmdVender_Click() {
  marcaLinhas(Marca::Vendido, false, ".Vendido (item)", QStringLiteral("Não foi possível Vender os itens."));
}

void frmvendevolucaoVendas::MarcaLinhas(db::Connection& cn, db::Recordset& lista, Marca marca, const QVariant& numero,
                                        const QDate& hoje) {
  const bool atual = numero.isValid();
  const auto daPrensa = [&] {
    return !atual || lista.value(QStringLiteral("con_numero")).toLongLong() == numero.toLongLong();
  };
  const auto chave = [](const QVariant& emp, const QVariant& est, const QVariant& num, const QVariant& compl_,
                        const QVariant& item) {
    return QStringLiteral("%1|%2|%3|%4|%5").arg(emp.toInt()).arg(est.toInt()).arg(num.toLongLong())
        .arg(NuloTexto(compl_)).arg(item.toLongLong());
  };
  vendas::TravasVenda travas;
  for (lista.MoveFirst(); !lista.Eof(); lista.MoveNext())
    if (daPrensa())
      travas.consignacao(short(lista.value(QStringLiteral("emp_codigo")).toInt()),
                         short(lista.value(QStringLiteral("est_codigo")).toInt()),
                         lista.value(QStringLiteral("con_numero")).toLongLong(),
                         lista.value(QStringLiteral("con_compl")).toString());
  travas.trava(cn);
  const QString outra = marca == Marca::Devolvido ? QStringLiteral("con_vendido") : QStringLiteral("con_itemdev");
  // The rows to mark, and the numbers of their consignments by company and establishment.
  QVector<int> linhas;
  QMap<std::pair<int, int>, QVariantList> numeros;
  for (lista.MoveFirst(); !lista.Eof(); lista.MoveNext()) {
    if (!daPrensa() || marcadoConsig(lista.value(outra))) continue;
    linhas << lista.AbsolutePosition();
    QVariantList& n = numeros[{lista.value(QStringLiteral("emp_codigo")).toInt(), lista.value(QStringLiteral("est_codigo")).toInt()}];
    if (!n.contains(lista.value(QStringLiteral("con_numero")))) n << lista.value(QStringLiteral("con_numero"));
  }
  // The other mark as stored now, for all of them at once: another station may have set it
  // since the list was read.
  QVector<db::Connection::Leitura> leituras;
  QVector<std::pair<int, int>> deQuem;
  for (auto it = numeros.cbegin(); it != numeros.cend(); ++it)
    for (const QVariantList& parte : db::PartesEmLista(cn, it.value())) {
      QVariantList valores{it.key().first, it.key().second};
      const QString em = db::EmLista(cn, QStringLiteral("con_numero"), parte, QStringLiteral("integer"), valores);
      leituras.push_back({QStringLiteral("select con_numero, con_compl, con_item, ") + outra + QStringLiteral(" from") +
                              NomeTabela("consig_item") +
                              QStringLiteral("where emp_codigo = ? and est_codigo = ? and ") + em,
                          valores});
      deQuem << it.key();
    }
  QSet<QString> marcadasNoBanco;
  const QVector<QVector<QVariantList>> lidas = cn.RunKeptLookups(leituras);
  for (qsizetype i = 0; i < lidas.size(); ++i)
    for (const QVariantList& l : lidas[i])
      if (marcadoConsig(l.value(3))) marcadasNoBanco.insert(chave(deQuem[i].first, deQuem[i].second, l[0], l[1], l[2]));
  for (const int linha : std::as_const(linhas)) {
    lista.setAbsolutePosition(linha);
    if (marcadasNoBanco.contains(chave(lista.value(QStringLiteral("emp_codigo")), lista.value(QStringLiteral("est_codigo")),
                                       lista.value(QStringLiteral("con_numero")), lista.value(QStringLiteral("con_compl")),
                                       lista.value(QStringLiteral("con_item")))))
      throw vb::Error(vb::ErrDatabase,
                      QStringLiteral("O item %1 do produto %2 da consignação %3 foi %4 em outra estação.")
                          .arg(lista.value(QStringLiteral("con_item")).toString(),
                               lista.value(QStringLiteral("prod_codigo")).toString(),
                               lista.value(QStringLiteral("con_numero")).toString(),
                               marca == Marca::Devolvido ? QStringLiteral("vendido") : QStringLiteral("devolvido")));
  }
  // Every row's marks written together.
  lista.BeginBatch();
  for (const int linha : std::as_const(linhas)) {
    lista.setAbsolutePosition(linha);
    if (marca == Marca::Devolvido) {
      lista.setValue(QStringLiteral("con_devolucao"), hoje);
      lista.setValue(QStringLiteral("con_itemdev"), -1);
    } else {
      lista.setValue(QStringLiteral("con_vendido"), -1);
      lista.setValue(QStringLiteral("con_devolucao"), hoje);
      lista.setValue(QStringLiteral("con_vend"), lista.value(QStringLiteral("con_qtde")));
    }
    lista.Update();
  }
  lista.UpdateBatch();
}

void frmvendevolucaoVendas::marcaLinhas(Marca marca, bool atual, const char* local, const QString& falha) {
  db::Recordset& lista = adoRSAux8;
  if (!lista.isOpen() || !grdItens->GravaLinha()) return;
  const QVariant numero = atual ? grdItens->Celula(grdItens->Row(), ColNumero) : QVariant();
  if (atual && !numero.isValid()) return;
  const QDate hoje = ui::clock().today();
  // One transaction: a row that cannot be written leaves every row of the press unwritten.
  bool emTransacao = false;
  try {
    cnnBanco.BeginTrans();
    emTransacao = true;
    MarcaLinhas(cnnBanco, lista, marca, numero, hoje);
    cnnBanco.CommitTrans();
    emTransacao = false;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    const QString erro = vb::Err().Description;
    if (emTransacao) {
      try {
        if (lista.EditMode() != db::adEditNone) lista.CancelUpdate();
        cnnBanco.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    GravaLogErro(objectName() + QString::fromLatin1(local));
    MensagemStatus(QString());
    strMensagem = falha + QLatin1Char('\n') + erro;
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Consignação");
    Mensagem();
    // What is stored, read again.
    try {
      lista.Requery();
    } catch (const std::exception&) {
    }
    grdItens->Vincula(&lista);
    habilitaBotoes();
    return;
  }
  grdItens->Vincula(&lista);
  grdItens->MoveLast();
  grdItens->MoveFirst();
}

// ---- the slip

void frmvendevolucaoVendas::grdItens_DblClick() {
  strMensagem = QStringLiteral("Imprime o Comprovante da Consignação?");
  strBotoes = QStringLiteral("36");
  strTitulo = QStringLiteral("Venda");
  Mensagem();
  if (strResposta.toInt() != 6) return;
  const int linha = grdItens->Row();
  if (linha < 1 || !adoRSAux8.isOpen()) {
    strMensagem = QStringLiteral("Você de ve selecionar um arquivo Antes de Imprimir");
    strBotoes = QStringLiteral("48");
    strTitulo = QStringLiteral("imprimi consignação ");
    Mensagem();
    return;
  }
  const int numero = grdItens->Celula(linha, ColNumero).toInt();
  const QString complemento = NuloTexto(grdItens->Celula(linha, ColComplemento));
  try {
    const QString impressora = ImpressoraTexto(5, strEstacao);
    ImpPedOrc::ImprimeConsignacao(numero, complemento, impressora);
  } catch (const std::exception&) {
    // The printing step reports its own failures.
  }
}

// ---- the hand-back

QList<ItemConsignado> frmvendevolucaoVendas::ItensDaLista(db::Recordset& lista) {
  QList<ItemConsignado> itens;
  if (!lista.isOpen() || lista.RecordCount() == 0) return itens;
  const int pos = lista.AbsolutePosition();
  for (lista.MoveFirst(); !lista.Eof(); lista.MoveNext()) {
    ItemConsignado i;
    i.prod_codigo = NuloTexto(lista.value(QStringLiteral("prod_codigo")));
    i.prod_descr = NuloTexto(lista.value(QStringLiteral("prod_descr")));
    i.col_codigo = NuloTexto(lista.value(QStringLiteral("col_codigo")));
    i.cf_docto = NuloTexto(lista.value(QStringLiteral("cf_docto")));
    i.con_vendido = NuloNumero(lista.value(QStringLiteral("con_vendido"))) == -1;
    const QVariant vend = lista.value(QStringLiteral("con_vend")), unitario = lista.value(QStringLiteral("con_vlunit"));
    if (!vend.isNull()) i.con_vend = vb::CCur(vend);  // nothing sold yet: 0
    if (!unitario.isNull()) i.con_vlunit = vb::CCur(unitario);
    itens << i;
  }
  if (pos >= 1) lista.setAbsolutePosition(pos);
  else lista.MoveFirst();
  return itens;
}

void frmvendevolucaoVendas::closeEvent(QCloseEvent* e) {
  descarrega();
  QDialog::closeEvent(e);
}

void frmvendevolucaoVendas::done(int r) {
  descarrega();
  QDialog::done(r);
}

void frmvendevolucaoVendas::descarrega() {
  if (descarregada_) return;
  descarregada_ = true;
  grdItens->GravaLinha();  // a mark still in the grid is stored before the sale reads it
  MensagemStatus(QString());
  strCliConsignado = ucsCliFor->Docto();
  Janelas::RetiraJanela(this);
  objFormAtivo.clear();
  if (!alvo_) return;
  // Only a list loaded for the customer in the selector goes back.
  const bool doCliente = !strCliConsignado.isEmpty() && adoRSAux8.isOpen() && grdItens->recordset() == &adoRSAux8;
  alvo_->RecebeConsignados(strCliConsignado, doCliente ? ItensDaLista(adoRSAux8) : QList<ItemConsignado>());
}

// ---- registration

namespace {

// The counter sale reads strCliConsignado and adoRSAux8 itself: its target only starts the
// selector on the sale's customer.
class AlvoVendaBalcao : public AlvoConsignacao {
 public:
  explicit AlvoVendaBalcao(const QString& docto) : docto_(docto) {}
  QString DoctoConsignacao() const override { return docto_; }
  void RecebeConsignados(const QString&, const QList<ItemConsignado>&) override {}

 private:
  QString docto_;
};

}  // namespace

void Consignacao::RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmvendevolucaoVendas"), []() -> QWidget* {
    return new frmvendevolucaoVendas(dynamic_cast<AlvoConsignacao*>(objFormAtivo.data()));
  });
  frmvenVendas::janelasCarga().consignacao = [](frmvenVendas&, const QString& docto) {
    AlvoVendaBalcao alvo(docto);
    Formularios::MostraModal(new frmvendevolucaoVendas(&alvo));
  };
}
