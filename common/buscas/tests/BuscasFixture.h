#pragma once
// The product searches' tests: a session on company 1, establishment 1, a small catalogue
// written row by row, and calling windows that take the choice back as the sale and register
// windows do.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/kit/Session.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace buscastest {

// A calling window: its name, the entry fields of its three lines and the price field.
class Chamador : public QWidget {
  Q_OBJECT
 public:
  explicit Chamador(const QString& nome) {
    setObjectName(nome);
    for (const char* campo : {"tdbCodigo", "tdbDescricao", "tdbSCodigo", "tdbSDescricao", "tdbDCodigo", "tdbDDescricao",
                              "tdbPreco"}) {
      auto* e = new QLineEdit(this);
      e->setObjectName(QString::fromLatin1(campo));
    }
  }
  QString texto(const char* campo) const { return findChild<QLineEdit*>(QString::fromLatin1(campo))->text(); }
  void escreve(const char* campo, const QString& t) { findChild<QLineEdit*>(QString::fromLatin1(campo))->setText(t); }
  // The lookups called, each with the code in the field it reads.
  QStringList chamadas;
};

// The counter sale's way: a lookup per line.
class ChamadorVenda : public Chamador {
  Q_OBJECT
 public:
  using Chamador::Chamador;
  Q_INVOKABLE bool leprodutos() {
    chamadas << "leprodutos " + texto("tdbCodigo");
    return true;
  }
  Q_INVOKABLE bool LeServicos() {
    chamadas << "LeServicos " + texto("tdbSCodigo");
    return true;
  }
  Q_INVOKABLE bool LeDevolveu() {
    chamadas << "LeDevolveu " + texto("tdbDCodigo");
    return true;
  }
};

// The master-data windows' way: one lookup, named in another letter case.
class ChamadorCadastro : public Chamador {
  Q_OBJECT
 public:
  using Chamador::Chamador;
  Q_INVOKABLE bool LeProdutos() {
    chamadas << "LeProdutos " + texto("tdbCodigo") + texto("tdbDCodigo");
    return true;
  }
};

// A window that offers no lookup at all.
class ChamadorSemMetodo : public Chamador {
  Q_OBJECT
 public:
  using Chamador::Chamador;
};

// A produtos_detalhe row of company 1.
struct Detalhe {
  int dep = 0, clas = 0, sub = 0, col = 0, fab = 0;
  double estoque = 0;
  QString situacao = "A";
  int est = 1;
};

class BuscasTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    intEmpresa = 1;
    intEstab = 1;
    parametro("N");
  }
  void TearDown() override {
    objFormAtivo = nullptr;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SessionTest::TearDown();
  }

  void parametro(const QString& valor) {
    cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = '138'");
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '138', 'GERAL', ?)",
                     {valor});
  }
  void produto(const QString& codigo, const QString& descricao, const QString& tipo = "P", int pri = 0) {
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, pri_codigo) values (?, ?, ?, 'UN', ?)",
                     {codigo, descricao, tipo, pri ? QVariant(pri) : QVariant()});
  }
  void detalhe(const QString& codigo, const Detalhe& d = {}) {
    auto nulo = [](int v) { return v ? QVariant(v) : QVariant(); };
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, clas_codigo, sub_codigo,"
                     " col_codigo, fab_codigo, prod_estatual, prod_situacao) values (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {d.est, codigo, nulo(d.dep), nulo(d.clas), nulo(d.sub), nulo(d.col), nulo(d.fab), d.estoque, d.situacao});
  }
  void tabela(int codigo, const QString& descricao, const QString& desabilitada = "N") {
    cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, ?, ?, ?)",
                     {codigo, descricao, desabilitada});
  }
  void preco(const QString& codigo, int tab, const QString& valor, int est = 1) {
    cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, ?, ?, ?, ?)",
                     {est, codigo, tab, QVariant(vb::Currency::parse(valor))});
  }
  // A register row of the company: table, code column, description column, flag column.
  void registro(const char* tabela, const char* codigo, const char* descricao, const char* flag, int cod,
                const QString& texto, const QString& desabilitado = "N", int emp = 1) {
    cnnBanco.Execute(QString("insert into %1 (emp_codigo, %2, %3, %4) values (?, ?, ?, ?)").arg(tabela, codigo, descricao, flag),
                     {emp, cod, texto, desabilitado});
  }

  // The codes of a result in its order.
  static QStringList codigos(db::Recordset* rs) {
    QStringList r;
    if (!rs || !rs->isOpen() || rs->RecordCount() == 0) return r;
    const int pos = rs->AbsolutePosition();
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) r << FuncoesDiv::NuloTexto(rs->value("codigo"));
    if (pos > 0) rs->setAbsolutePosition(pos);
    return r;
  }
  static QStringList titulos(const widgets::ListGrid* g) {
    QStringList r;
    for (int i = 0; i < g->model()->columnCount(); ++i) r << g->model()->headerData(i, Qt::Horizontal).toString();
    return r;
  }
  // The text the grid shows in a cell (through its column's delegate).
  static QString celula(widgets::ListGrid* g, int linha, int coluna);

  void esperaMensagem(const QString& texto, int estilo, const QString& titulo) {
    ASSERT_EQ(msgs().shown.size(), 1) << texto.toStdString();
    EXPECT_EQ(msgs().shown[0].text, texto);
    EXPECT_EQ(msgs().shown[0].style, estilo);
    EXPECT_EQ(msgs().shown[0].title, titulo);
    msgs().shown.clear();
  }
};

}  // namespace buscastest
