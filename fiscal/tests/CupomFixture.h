#pragma once
// A recorded order on a fresh database, a stand-in sale window as objFormAtivo, and the
// emulated printer of NfpTest: the coupon routines run over them inside a transaction.

#include "common/Sessao.h"
#include "common/janelas/JanelaVendaCupom.h"
#include "fiscal/tests/NfpFixture.h"
#include "platform/xarray/XArray.h"

#include <QWidget>

namespace cupomtest {

class JanelaVendaFalsa : public QWidget, public JanelaVendaCupom {
 public:
  QString TextoVendedor() const override { return vendedor; }
  QString TextoDataPedido() const override { return data; }
  QString vendedor = QStringLiteral("ANA");
  QString data = QStringLiteral("18/12/2009");
};

struct PagamentoTeste {
  QVariant codigo;
  QString descricao;
  QVariant valor;
};

class CupomTest : public nfptest::NfpTest {
 protected:
  void SetUp() override {
    NfpTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    intEmpresa = 1;
    intEstab = 1;
    strUsuario = QStringLiteral("operadora1234");
    // Sale columns the coupon reads that the schema may not define yet.
    colunaSeFalta("pedidos", "ped_cnpj", "varchar(18)");
    colunaSeFalta("pedidos", "ped_endereco", "varchar(40)");
    colunaSeFalta("pedidos", "ped_cidade", "varchar(30)");
    colunaSeFalta("pedidos", "ped_bairro", "varchar(20)");
    colunaSeFalta("pedidos", "ped_uf", "varchar(20)");
    colunaSeFalta("pedidos", "ped_cep", "integer");
    colunaSeFalta("pedidos", "ped_fone", "varchar(15)");
    colunaSeFalta("pedidos", "ped_numcaixa", "smallint");
    colunaSeFalta("pedidos_itens", "item_difer", "numeric(19,4)");
    colunaSeFalta("pedidos_parcelas", "parc_vencto", "timestamp");
    colunaSeFalta("pedidos_parcelas", "parc_condicao", "varchar(9)");
    colunaSeFalta("pedidos_parcelas", "parc_valor", "numeric(19,4)");
    parametro(6, "101", "GERAL", "N");
    parametro(6, "79", "GERAL", "S");
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade) values (?, ?, ?)",
                     {"P1", QStringLiteral("Pão de queijo"), "UN"});
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade) values (?, ?, ?)",
                     {"P2", "DIPIRONA 500MG", "CX"});
    janela.setObjectName("frmvenVendas");
    objFormAtivo = &janela;
  }
  void TearDown() override {
    objFormAtivo = nullptr;
    NfpTest::TearDown();
  }

  void colunaSeFalta(const char* tabela, const char* coluna, const char* tipo) {
    try {
      cnnBanco.Run(QStringLiteral("select %1 from %2 where 1 = 0").arg(QString::fromLatin1(coluna), QString::fromLatin1(tabela)));
    } catch (...) {
      cnnBanco.Execute(QStringLiteral("alter table %1 add column %2 %3")
                           .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromLatin1(tipo)));
    }
  }

  void pedido(const QString& total, const QString& docto = QStringLiteral("999.999.999-99"),
              const QString& cnpjDigitado = QString()) {
    cnnBanco.Execute(
        "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_cnpj, ped_cliente, ped_endereco,"
        " ped_total) values (1, 1, 100, 'A', ?, ?, 'CONSUMIDOR', 'RUA DAS FLORES, 10', ?)",
        {docto, cnpjDigitado.isEmpty() ? QVariant() : QVariant(cnpjDigitado), numero(total)});
  }
  void item(int n, const char* prod, const char* qtde, const char* unit, const char* difer, const char* imp = "01") {
    cnnBanco.Execute(
        "insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, item_descr,"
        " item_qtde, item_vlunit, item_difer, item_total, item_unidade, imp_ecf) values (1, 1, 100, 'A', ?, ?, 'ITEM', ?, ?, ?,"
        " ?, 'UN', ?)",
        {n, prod, numero(qtde), numero(unit), numero(difer), numero(unit), imp});
  }
  void parcela(int n, const QDate& venc, const char* cond, const char* valor) {
    cnnBanco.Execute(
        "insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, parc_vencto, parc_condicao,"
        " parc_valor) values (1, 1, 100, 'A', ?, ?, ?, ?)",
        {n, venc.startOfDay(), cond, numero(valor)});
  }
  // A number written with the decimal comma, as the engines take it.
  static QVariant numero(const QString& t) { return QString(t).replace(',', '.').toDouble(); }
  static xarray::XArray pagamentos(const QList<PagamentoTeste>& linhas) {
    xarray::XArray xa(0, int(linhas.size()), 0, 2);
    for (int i = 0; i < linhas.size(); ++i) {
      xa.setValue(i + 1, 0, linhas[i].codigo);
      xa.setValue(i + 1, 1, linhas[i].descricao);
      xa.setValue(i + 1, 2, linhas[i].valor);
    }
    return xa;
  }
  // The arguments of every call of the function, in order.
  QList<QStringList> args(const QString& funcao) const {
    QList<QStringList> r;
    for (const auto& c : emu->calls())
      if (c.function == funcao) r << c.args;
    return r;
  }
  QVariant pedidoCampo(const char* campo) {
    auto q = cnnBanco.Run(QStringLiteral("select %1 from pedidos where ped_numero = 100").arg(QString::fromLatin1(campo)));
    return q.next() ? q.value(0) : QVariant();
  }

  JanelaVendaFalsa janela;
};

}  // namespace cupomtest
