#include "customers/frmVenReceita.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "customers/CaixaMascara.h"
#include "common/shell/Janelas.h"
#include "common/shell/Formularios.h"
#include "platform/ui/App.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace FuncoesDiv;

namespace {
const QString kNaoCadastrado = QStringLiteral("CRM não cadastrado.");
}

frmVenReceita::frmVenReceita(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmVenReceita"));
  setWindowTitle(QStringLiteral("Pesquisa de CRM"));
  auto* g = new QGridLayout(this);
  auto caixa = [this](const char* nome) { return CaixaTexto(this, nome); };
  tdbCRM = caixa("tdbCRM");
  tdbNome = caixa("tdbNome");
  tdbDataReceita = caixa("tdbDataReceita");
  tdbDataReceita->setInputMask(QStringLiteral("00/00/0000;_"));
  tdbNumReceita = caixa("tdbNumReceita");
  cmbConselhoReceita = new QComboBox(this);
  cmbConselhoReceita->setObjectName(QStringLiteral("cmbConselhoReceita"));
  cmbConselhoReceita->addItems({QStringLiteral("CRM - (Conselho Regional de Medicina)"),
                                QStringLiteral("CRO - (Conselho Regional de Odontologia)"),
                                QStringLiteral("CRN - (Conselho Regional de Nutrição)"),
                                QStringLiteral("CRF - (Conselho Regional de Farmácia)"),
                                QStringLiteral("CRB - (Conselho Regional de Biomedicina)"),
                                QStringLiteral("CREFITO - (Conselho Regional de Fisioterapia)")});
  cmbConselhoReceita->setCurrentIndex(-1);
  int r = 0;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"CRM", tdbCRM}, {"Nome", tdbNome}, {"Data Receita", tdbDataReceita},
           {"Número da Receita", tdbNumReceita}, {"Conselho", cmbConselhoReceita}}) {
    g->addWidget(new QLabel(QString::fromUtf8(t), this), r, 0);
    g->addWidget(w, r++, 1);
  }
  grdSec = new widgets::ArrayGrid(this);
  grdSec->setObjectName(QStringLiteral("grdSec"));
  g->addWidget(grdSec, r++, 0, 1, 2);
  cmdImportar = new QPushButton(QStringLiteral("Con&firma"), this);
  cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
  cmdImportar->setToolTip(QStringLiteral("Importa dados para tela principal"));
  cmdImportar->setAutoDefault(false);
  cmdVoltar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
  cmdVoltar->setToolTip(QStringLiteral("Cancela sem alterar dados na tela principal"));
  cmdVoltar->setAutoDefault(false);
  g->addWidget(cmdImportar, r, 0);
  g->addWidget(cmdVoltar, r, 1);
  connect(cmdImportar, &QPushButton::clicked, this, [this] { cmdImportar_Click(); });
  connect(cmdVoltar, &QPushButton::clicked, this, [this] { cmdVoltar_Click(); });
  connect(grdSec, &widgets::ArrayGrid::celulaAtualizada, this, [this](int linha, int coluna) {
    if (coluna == ColCodigoSec) ResolveProduto(linha);
  });
  tdbCRM->installEventFilter(this);
  grdSec->installEventFilter(this);
  cmbConselhoReceita->installEventFilter(this);
  installEventFilter(this);
  Janelas::AjustaTela(this);
}

void frmVenReceita::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!carregada_) Form_Load();
}

void frmVenReceita::Form_Load() {
  carregada_ = true;
  if (!Itens) return;
  QList<widgets::ColunaArray> colunas;
  for (int c = Itens->LowerBound(2); c <= Itens->UpperBound(2); ++c) {
    widgets::ColunaArray col;
    col.oculta = c != ColCodigo && c != ColDescricao && c != ColCodigoSec && c != ColDescricaoSec;
    col.travada = c == ColCodigo || c == ColDescricao;
    col.titulo = c == ColCodigo        ? QStringLiteral("Código")
                 : c == ColDescricao    ? QStringLiteral("Descrição")
                 : c == ColCodigoSec    ? QStringLiteral("Código Secundário")
                 : c == ColDescricaoSec ? QStringLiteral("Descrição Secundário")
                                        : QString();
    colunas << col;
  }
  grdSec->Vincula(Itens, colunas);
  if (Itens->Count(1) > 0) grdSec->setLinha(Itens->LowerBound(1) + (Itens->LowerBound(1) == 0 ? 1 : 0));
}

bool frmVenReceita::tdbCRM_Validate() {
  naoCadastrado_ = false;
  if (tdbCRM->text().isEmpty()) {
    tdbNome->clear();
    return true;
  }
  strSql = QStringLiteral("select med_nome from ") + NomeTabela(QStringLiteral("medicos")) +
           QStringLiteral(" where med_crm = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {tdbCRM->text()})) return true;
  if (adoRSAux2.Eof()) {
    naoCadastrado_ = true;
    tdbNome->setText(kNaoCadastrado);
    tdbNome->setFocus();
  } else {
    tdbNome->setText(NuloTexto(adoRSAux2.value(0)));
  }
  return true;
}

void frmVenReceita::ResolveProduto(int linha) {
  if (!Itens) return;
  const QString texto = NuloTexto(Itens->Value(linha, ColCodigoSec));
  strSql = QStringLiteral("select prod_codigo, prod_descr from ") + NomeTabela(QStringLiteral("produtos_abcfarma")) +
           QStringLiteral(" where prod_codigo = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {texto.toUpper()})) return;
  if (adoRSAux.RecordCount() == 1) {
    Itens->setValue(linha, ColDescricaoSec, NuloTexto(adoRSAux.value(1)));
  } else if (adoRSAux.RecordCount() == 0) {
    strSql = QStringLiteral("select prod_codigo, prod_descr from ") + NomeTabela(QStringLiteral("produtos_abcfarma")) +
             QStringLiteral(" where ") + TextoBuscaSQL(QStringLiteral("prod_descr")) + QStringLiteral(" like ?");
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {PadraoBusca(texto)})) return;
    const int n = adoRSAux.RecordCount();
    if (n == 1) {
      Itens->setValue(linha, ColCodigoSec, NuloTexto(adoRSAux.value(0)));
      Itens->setValue(linha, ColDescricaoSec, NuloTexto(adoRSAux.value(1)));
    } else if (n > 1) {
      Formularios::MostraModal(new frmvenBuscaProdReceita(Itens, linha, texto, this));
    } else {
      strMensagem = QStringLiteral("Não foi encontrado nenhum produto contendo essa descrição!");
      strBotoes = QStringLiteral("64");
      strTitulo = QStringLiteral("Pesquisa");
      Mensagem();
    }
  }
  grdSec->ReBind();
  grdSec->setLinha(linha);
  grdSec->setFocus();
}

void frmVenReceita::cmdImportar_Click() {
  auto falta = [](const char* texto) {
    ui::messages().show(QString::fromUtf8(texto), 64, ui::App::EXEName());
    return;
  };
  const QDate data = QDate::fromString(tdbDataReceita->text(), QStringLiteral("dd/MM/yyyy"));
  if (tdbCRM->text().isEmpty()) return falta("Favor informar o número do CRM");
  if (tdbNome->text().isEmpty() || tdbNome->text().toUpper() == kNaoCadastrado.toUpper())
    return falta("Favor informar o Nome");
  if (!data.isValid()) return falta("Favor informar a data da receita");
  if (tdbNumReceita->text().isEmpty()) return falta("Favor informar o número da receita");
  if (cmbConselhoReceita->currentIndex() < 0) return falta("Favor informar o conselho profissional");
  try {
    if (naoCadastrado_) {
      strSql = QStringLiteral("select max(med_codigo) from ") + NomeTabela(QStringLiteral("medicos"));
      if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return;
      const int codigo = NuloNumero(adoRSAux.value(0)) + 1;
      strCmd = QStringLiteral("insert into ") + NomeTabela(QStringLiteral("medicos")) +
               QStringLiteral(" (med_codigo, med_nome, med_crm, med_desabilitado) values (?, ?, ?, ?)");
      cnnBanco.Execute(strCmd, {codigo, tdbNome->text().toUpper(), tdbCRM->text(), QStringLiteral("N")});
      naoCadastrado_ = false;
    } else {
      strCmd = QStringLiteral("update ") + NomeTabela(QStringLiteral("medicos")) +
               QStringLiteral(" set med_nome = ? where med_crm = ?");
      cnnBanco.Execute(strCmd, {tdbNome->text(), tdbCRM->text()});
    }
    wCRM_receita = tdbCRM->text();
    wCRM_nome = tdbNome->text();
    wCRM_data = data.toString(QStringLiteral("ddMMyyyy"));
    wCRM_numerorec = tdbNumReceita->text();
    wCRM_conselho = cmbConselhoReceita->currentIndex() == 5 ? QStringLiteral("CREFITO")
                                                            : cmbConselhoReceita->currentText().left(3);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmVenReceita.cmdImportar_Click"));
    strMensagem = QStringLiteral("Não foi possivel incluir o médico ");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Pesquisa de CRM");
    Mensagem();
    wCRM_receita = tdbCRM->text();
    wCRM_nome = tdbNome->text();
  }
  accept();
}

void frmVenReceita::cmdVoltar_Click() {
  wCRM_receita.clear();
  wCRM_nome.clear();
  QDialog::reject();
}

void frmVenReceita::reject() { cmdVoltar_Click(); }

bool frmVenReceita::eventFilter(QObject* o, QEvent* e) {
  if (o == tdbCRM && e->type() == QEvent::FocusOut) tdbCRM_Validate();
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_F1 && k->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
      ui::messages().show(QStringLiteral("(frmVenReceita) / Rezeza"), 64, QStringLiteral("Nome do form e Modulo"));
      return true;
    }
    if (o == cmbConselhoReceita && enter) {
      focusNextChild();
      return true;
    }
    if (o == grdSec && enter && Itens && grdSec->Linha() == Itens->UpperBound(1)) {
      cmdImportar->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// ---- Reference product search

frmvenBuscaProdReceita::frmvenBuscaProdReceita(xarray::XArray* itens, int linha, const QString& texto, QWidget* pai)
    : QDialog(pai), itens_(itens), linha_(linha) {
  setObjectName(QStringLiteral("frmvenBuscaProdReceita"));
  setWindowTitle(QStringLiteral("Busca de Produtos"));
  auto* g = new QGridLayout(this);
  tdbCodigo = new QLineEdit(this);
  tdbCodigo->setObjectName(QStringLiteral("tdbCodigo"));
  tdbDescr = new QLineEdit(this);
  tdbDescr->setObjectName(QStringLiteral("tdbDescr"));
  g->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
  g->addWidget(tdbCodigo, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 2);
  g->addWidget(tdbDescr, 0, 3);
  grdProdutos = new widgets::ListGrid(this);
  grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
  grdProdutos->setLayoutGrade(
      widgets::LayoutGrade::analisa(QStringLiteral("prod_codigo|Código|100|\nprod_descr|Descrição|267|")));
  grdProdutos->setMantemColunas(true);
  g->addWidget(grdProdutos, 1, 0, 1, 4);
  cmdAtualizar = new QPushButton(QStringLiteral("&Filtrar"), this);
  cmdAtualizar->setObjectName(QStringLiteral("cmdAtualizar"));
  cmdAtualizar->setToolTip(QStringLiteral("Filtar Produtos (F7)"));
  cmdVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  cmdVoltar->setObjectName(QStringLiteral("cmdVoltar"));
  cmdVoltar->setToolTip(QStringLiteral("Fechar tela se atualizar (ESC)"));
  cmdIncluir = new QPushButton(QStringLiteral("&Selecionar"), this);
  cmdIncluir->setObjectName(QStringLiteral("cmdIncluir"));
  cmdIncluir->hide();
  for (QPushButton* b : {cmdAtualizar, cmdVoltar, cmdIncluir}) b->setAutoDefault(false);
  g->addWidget(cmdAtualizar, 2, 0);
  g->addWidget(cmdVoltar, 2, 1);
  g->addWidget(cmdIncluir, 2, 2);
  connect(cmdAtualizar, &QPushButton::clicked, this, [this] { cmdAtualizar_Click(); });
  connect(cmdVoltar, &QPushButton::clicked, this, [this] { reject(); });
  connect(grdProdutos, &QAbstractItemView::clicked, this, [this] { Escolhe(); });
  grdProdutos->installEventFilter(this);
  installEventFilter(this);
  if (blnBuscaDireta) {
    // Several rows may be marked and handed to the active window one by one.
    grdProdutos->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdIncluir->show();
    disconnect(grdProdutos, &QAbstractItemView::clicked, this, nullptr);
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { cmdIncluir_Click(); });
  }
  abre(QStringLiteral("select prod_codigo, prod_descr from ") + NomeTabela(QStringLiteral("produtos_abcfarma")) +
           QStringLiteral(" where ") + TextoBuscaSQL(QStringLiteral("prod_descr")) + QStringLiteral(" like ?"),
       {PadraoBusca(texto)});
}

void frmvenBuscaProdReceita::abre(const QString& sql, const QVariantList& valores) {
  strSql = sql;
  if (!abretabela(rsProdutos, sql, cnnBanco, 1, valores)) return;
  grdProdutos->Vincula(&rsProdutos);
}

void frmvenBuscaProdReceita::cmdAtualizar_Click() {
  QString sql = QStringLiteral("select prod_codigo, prod_descr from ") + NomeTabela(QStringLiteral("produtos_abcfarma"));
  QStringList cond;
  QVariantList valores;
  if (!tdbDescr->text().isEmpty()) {
    cond << TextoBuscaSQL(QStringLiteral("prod_descr")) + QStringLiteral(" like ?");
    valores << PadraoBusca(tdbDescr->text());
  }
  if (!tdbCodigo->text().isEmpty()) {
    cond << QStringLiteral("prod_codigo like ?");
    valores << QStringLiteral("%") + tdbCodigo->text().toUpper() + QStringLiteral("%");
  }
  if (!cond.isEmpty()) sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" and "));
  abre(sql, valores);
}

void frmvenBuscaProdReceita::Escolhe() {
  if (!rsProdutos.isOpen() || rsProdutos.Eof() || rsProdutos.Bof() || !itens_) return;
  itens_->setValue(linha_, frmVenReceita::ColCodigoSec, NuloTexto(rsProdutos.value(0)));
  itens_->setValue(linha_, frmVenReceita::ColDescricaoSec, NuloTexto(rsProdutos.value(1)));
  accept();
}

void frmvenBuscaProdReceita::cmdIncluir_Click() {
  QList<int> linhas;
  for (const QModelIndex& i : grdProdutos->selectionModel()->selectedRows()) linhas << i.row() + 1;
  std::sort(linhas.begin(), linhas.end());
  for (int l : linhas) {
    if (!objFormAtivo) break;
    rsProdutos.setAbsolutePosition(l);
    if (auto* codigo = objFormAtivo->findChild<QLineEdit*>(QStringLiteral("tdbCodigo")))
      codigo->setText(NuloTexto(rsProdutos.value(0)));
    if (auto* descricao = objFormAtivo->findChild<QLineEdit*>(QStringLiteral("tdbDescricao")))
      descricao->setText(NuloTexto(rsProdutos.value(1)));
    QMetaObject::invokeMethod(objFormAtivo.data(), "leprodutos");
  }
  accept();
}

void frmvenBuscaProdReceita::done(int r) {
  blnBuscaDireta = false;
  QDialog::done(r);
}

bool frmvenBuscaProdReceita::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_F7) {
      cmdAtualizar_Click();
      return true;
    }
    if (o == grdProdutos && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
      Escolhe();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
