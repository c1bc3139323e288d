#pragma once
// The order-slip sale screen's test fixture: the sale screens' base (a session on a fresh
// database with one company, a seller, a condition, a price table) with a species, the
// parameters the load and the entry read, and three products (a plain one, a controlled one,
// a weighed one).

#include "sales/slip/frmvenVendasComanda.h"
#include "sales/slip/GravacaoComanda.h"

#include "sales/tests/TelaVendaBase.h"

#include <QLineEdit>
#include <QStringList>

namespace comandatest {

using vb::Currency;

inline Currency Cc(const char* t) { return Currency::parse(QString::fromUtf8(t)); }

// The Funcional client's replies: P1 pre-authorised at 2,50 under authorisation 4711, sequential
// 815; its confirmation under 90001, sequential 77.
inline QStringList FuncionalPreAutorizada() {
  QStringList r{"001-000 = {seq}", "003-000 = 250", "009-000 = 00", "012-000 = 4711", "013-000 = 815", "304-000 = 0",
                "312-000 = 1"};
  for (const char* c : {"313-001 = A", "314-001 = 7", "315-001 = X", "316-001 = B", "317-001 = C", "318-001 = P1",
                        "319-001 = PRODUTO P1", "320-001 = 3", "321-001 = 300", "322-001 = 111", "324-001 = 250",
                        "325-001 = 00", "326-001 = 2", "327-001 = 1"})
    r << c;
  return r << "999-999 = ";
}
inline QStringList FuncionalConfirmada() {
  return {"001-000 = {seq}", "009-000 = 00", "012-000 = 90001", "013-000 = 77", "999-999 = "};
}

// The walk-in consumer's two boxes of P1 at 2,50, on the 10/03/2026 screen of seller 7, cash and
// table 1, as a slip's recording takes them.
inline Comanda::TelaComanda DuasCaixasDeP1(Comanda::EstadoComanda& v) {
  v.cliNome = "CONSUMIDOR";
  v.XAItens.ReDim(1, 0, 0, Comanda::kUltimaColunaItens);
  const int l = v.XAItens.AppendRow();
  v.XAItens(l, Comanda::ItItem) = "1";
  v.XAItens(l, Comanda::ItCodigo) = "P1";
  v.XAItens(l, Comanda::ItDescricao) = "P1";
  v.XAItens(l, Comanda::ItUnitario) = "2,50";
  v.XAItens(l, Comanda::ItQtde) = "2,000";
  v.XAItens(l, Comanda::ItSubtotal) = v.XAItens(l, Comanda::ItTotal) = "5,00";
  v.XAItens(l, Comanda::ItEcf) = "F1";
  v.XAItens(l, Comanda::ItVendedor) = "7";
  v.XAItens(l, Comanda::ItDevolvido) = 0;
  Comanda::TelaComanda t;
  t.tdbTotal = t.tdbSubtotal = Cc("5");
  t.tdbDataPed = QDate(2026, 3, 10);
  t.cmbVendedor = 7;
  t.cmbCP = 1;
  t.cmbTabela = 1;
  return t;
}

class ComandaTela : public telavendatest::TelaVendaBase<frmvenVendasComanda> {
 protected:
  void SetUp() override {
    TelaVendaBase::SetUp();
    if (IsSkipped() || HasFailure()) return;
    strUsuario = "ANA";
    exec("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (1, 'DINHEIRO', 'N')");
    for (auto [p, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"102", "C"}, {"05", "S"}, {"14", "Prazo;1"}, {"15", "Recebido (caixa);2"}, {"16", "Cartão;3"},
             {"17", "Contra-Entrega;4"}, {"03", "P"}, {"73", "5102;1"}, {"76", "1"}, {"70", "1"}, {"117", "N"},
             {"128", "N"}, {"74", "1"}, {"111", "N"}, {"112", "0"}, {"113", "N"}, {"114", "0"}, {"94", "N"},
             {"86", "N"}, {"115", "N"}, {"96", "N"}, {"121", "N"}, {"122", "0"}, {"84", "999.99"}, {"123", "N"},
             {"85", "T99"}, {"01", "V"}, {"07", "S"}})
      parametro(6, QString::fromLatin1(p), QString::fromUtf8(v));
    produto("P1", "dipirona 500mg", 2, "N", 10);
    produto("C1", "clonazepam 2mg", 4, "S", 10);
    produto("0123", "queijo prato", 1, "N", 100);
    preco("P1", "2,50", "10");
    preco("C1", "12,00", "0");
    preco("0123", "5,00", "0");
  }
  // A parameter set again replaces its row.
  void parametro(int t, const QString& p, const QString& v) {
    cnnBanco.Execute("delete from parametros where par_tabela = ? and par_posicao = ?", {t, p});
    TelaVendaBase::parametro(t, p, v);
  }
  void produto(const QString& cod, const QString& descr, int departamento, const QString& controlado, int estoque) {
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_pesoliq, prod_pesobruto, "
                     "prod_controlado) values (?, ?, 'P', 'cx ', 0.2, 0.25, ?)",
                     {cod, descr, controlado});
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, "
                     "prod_ecf, prod_estatual) values (1, 1, ?, 'A', ?, 'F1 ', ?)",
                     {cod, departamento, estoque});
  }
  // Types a code or text into the product field and presses Enter, as the cashier does.
  void digita(frmvenVendasComanda* w, const QString& texto) {
    w->tdbDescricao->setFocus();
    w->tdbDescricao->setText(texto);
    shelltest::tecla(w->tdbDescricao, Qt::Key_Return);
  }
  QString celula(frmvenVendasComanda* w, int linha, int coluna) { return w->venda.XAItens(linha, coluna).toString(); }
};

}  // namespace comandatest
