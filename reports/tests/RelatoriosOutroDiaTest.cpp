// Every report window run on another day, over another period, sends no statement it did not
// send the day before: the period's days and today go as values, so that the statements
// PostgreSQL keeps prepared serve every day and none is added for a new date. And the period's
// edges: a sale on its first or its last day counts, one a day outside does not, on each engine.

#include "reports/tests/RelatoriosFixture.h"

#include "customers/ZeltoBrumo.h"
#include "reports/abc/JanelasAbc.h"
#include "reports/cadastros/JanelasCadastros.h"
#include "reports/comissao/RelatoriosComissao.h"
#include "reports/manutencao/JanelasManutencao.h"
#include "reports/products/JanelasProdutos.h"
#include "reports/sales/JanelasDescontos.h"
#include "reports/sales/JanelasPagamento.h"
#include "tests/support/kit/FusoHorario.h"
#include "tests/support/rede/TextosComandos.h"

#include <QLineEdit>

namespace relatoriostest {

namespace {

class RelatoriosOutroDia : public RelatoriosTest {
 protected:
  // The window's date boxes on day `d` after the first: its periods a day later at both ends,
  // the clock a day later too.
  void poeDia(QWidget* w, int d) {
    relogio->set(QDateTime(QDate(2026, 7, 10 + d), QTime(9, 0)));
    const QList<CaixaData*> datas = w->findChildren<CaixaData*>();
    for (int k = 0; k < datas.size(); ++k)
      datas[k]->setTexto(QDate(2026, k % 2 == 0 ? 1 : 7, k % 2 == 0 ? 1 + d : 10 + d).toString("dd/MM/yyyy"));
    if (auto* s = qobject_cast<frmvenRelSemestrais*>(w)) s->tdbMes->setTexto(d == 0 ? "06/2026" : "05/2026");
  }
};

std::string falta(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::string s;
  for (const std::string& t : a)
    if (!b.count(t)) s += "\n  " + t.substr(0, 300);
  return s;
}

}  // namespace

TEST_P(RelatoriosOutroDia, EveryReportWindowSendsNoNewStatementOnAnotherDay) {
  RelatoriosAbc::RegistraFormularios();
  RelatoriosProdutos::RegistraFormularios();
  RelatoriosComissao::RegistraFormularios();
  RelatoriosManutencao::RegistraFormularios();
  RelatoriosCadastros::RegistraFormularios();
  msgs().answerAll();
  testkit::TextosDosComandos textos(cnnBanco);
  ASSERT_TRUE(textos.ok());
  int comparados = 0;
  for (const QString& nome : Formularios::Nomes()) {
    SCOPED_TRACE(nome.toStdString());
    QPushButton* imprime = nullptr;
    QWidget* w = abreNoSemestre(nome, imprime);
    if (!w) continue;
    if (auto* c = qobject_cast<frmvenRelClientesNatOp*>(w)) c->ucsCliente->setDocto("99.999.999/9999-99");
    if (auto* i = qobject_cast<frmvenRelClienInat*>(w)) i->findChild<QLineEdit*>("tdbDias")->setText("30");
    // The window as it opens, then with each of its options chosen in turn.
    auto doisDias = [&](const QString& opcao) {
      SCOPED_TRACE(opcao.toStdString());
      std::set<std::string> dia[2];
      for (int d = 0; d < 2; ++d) {
        poeDia(w, d);
        dia[d] = textos.colhe([&] {
          imprime->click();
          QApplication::processEvents();
        });
        msgs().shown.clear();
      }
      if (dia[0].empty()) return;
      ++comparados;
      // The first day may send more (the look-ups of a table's columns, kept for later runs;
      // on PostgreSQL the statements it prepared, which the second day only runs again).
      const std::string novos = falta(dia[1], dia[0]);
      EXPECT_TRUE(novos.empty()) << "statements of the second day that the first did not send:" << novos;
    };
    doisDias(QString());
    for (QRadioButton* o : w->findChildren<QRadioButton*>())
      if (o->isVisibleTo(w) && o->isEnabled() && !o->isChecked()) {
        o->click();
        doisDias(o->objectName());
      }
    fecha(w);
  }
  EXPECT_GT(comparados, 60);
}

// A sale of 1,00, 2,00, 4,00 and 8,00 on the day before September 2026, its first and last
// days and the day after (the sample has no sale then): each report of September counts 6,00,
// in the zone of the shops, where a day's midnight is three hours after UTC's, as in UTC.
TEST_P(RelatoriosOutroDia, APeriodHoldsItsFirstAndLastDaysAndNoDayOutside) {
  RelatoriosManutencao::RegistraFormularios();
  cnnBanco.Execute("insert into tipo_manutencao (man_codigo, man_descr, man_descricao) values (97, 'BORDA', 'BORDA')");
  const QDate dias[] = {QDate(2026, 8, 31), QDate(2026, 9, 1), QDate(2026, 9, 30), QDate(2026, 10, 1)};
  struct Caso {
    const char* janela;
    const char* opcao;
    const char* coluna;
  } casos[] = {
      {"frmvenRelPeriodo", "optSintetico", "total"},
      {"frmvenRelDescVenda", "optDia", "vlrbruto"},
      {"frmvenRelManut", "optSintetico", "total"},
  };
  for (const char* zona : {"UTC", "America/Sao_Paulo"}) {
    SCOPED_TRACE(zona);
    {
      testkit::FusoHorario fuso(zona);
      cnnBanco.Open(cnnBanco.ConnectionString());
      cnnBanco.Execute("delete from pedidos where ped_numero between 9701 and 9704");
      cnnBanco.Execute("delete from pedidos_itens where ped_numero between 9701 and 9704");
      cnnBanco.Execute("delete from pedidos_manut where ped_numero between 9701 and 9704");
      for (int i = 0; i < 4; ++i) {
        const int numero = 9701 + i, valor = 1 << i;
        const QVariant d = dia(dias[i].year(), dias[i].month(), dias[i].day());
        cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, "
                         "ped_data, ped_total, ped_subtotal, ped_difer, col_codigo, cpr_num, ped_natoper, ped_nocomp, "
                         "ped_tipo, ped_status) values (1, 1, ?, '', ?, ?, ?, ?, ?, 0, 1, 1, '5102', '', 'S', 2)",
                         {numero, amostra::kDoctoAnonimo, d, d, valor, valor});
        cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                         "prod_codigo, item_qtde, item_vlunit, item_subtotal, item_difer, item_total) "
                         "values (1, 1, ?, '', 1, 'P0001', 1, ?, ?, 0, ?)",
                         {numero, valor, valor, valor});
        cnnBanco.Execute("insert into pedidos_manut (emp_codigo, est_codigo, ped_numero, ped_compl, man_data, "
                         "man_valor, man_codigo) values (1, 1, ?, '', ?, ?, 97)",
                         {numero, d, valor});
      }
      for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        auto* w = abre<JanelaRelatorio>(c.janela);
        ASSERT_TRUE(w);
        w->findChild<QRadioButton*>(c.opcao)->setChecked(true);
        periodo(w, "01/09/2026", "30/09/2026");
        roda(w);
        semMensagem();
        EXPECT_TRUE(paginas);
        double total = 0;
        QSqlQuery q = cnnBanco.Run(w->UltimaConsulta(), w->UltimosValores());
        while (q.next()) total += q.value(c.coluna).toString().toDouble();
        EXPECT_DOUBLE_EQ(total, 6.0);
        fecha(w);
      }
    }
    cnnBanco.Open(cnnBanco.ConnectionString());
  }
}

VESK_DB_SUITE(RelatoriosOutroDia);

}  // namespace relatoriostest
