#include "printing/tests/Fixture.h"

#include "platform/vb/Cp1252.h"

namespace printingtest {

namespace {
QDateTime quando(int ano, int mes, int dia, int h = 0, int m = 0, int s = 0) {
  return QDateTime(QDate(ano, mes, dia), QTime(h, m, s));
}
}  // namespace

void DocumentoTest::SetUp() {
  LayoutTest::SetUp();
  if (IsSkipped()) return;
  param(6, "140", "N");
  param(6, "86", "N");
  param(3, "13", "Real");
  param(3, "14", "Reais");
}

void DocumentoTest::param(int tabela, const QString& chave, const QString& valor) {
  cnnBanco.Execute("delete from parametros where par_tabela = ? and par_posicao = ?", {tabela, chave});
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                   {tabela, chave, valor});
}

QString DocumentoTest::eco(const QString& procedimento, int argumentos) {
  QStringList nomes;
  for (int i = 1; i <= argumentos; ++i) nomes << QStringLiteral("a%1").arg(i);
  QString s = "Sub " + procedimento + "(" + nomes.join(", ") + ")\n  Dim t\n  t = \"\"\n";
  for (int i = 2; i <= argumentos; ++i) s += QStringLiteral("  t = t & \"%1=\" & Eco(a%1) & vbLf\n").arg(i);
  s += "  a1 = t & \"--fim--\" & vbLf\nEnd Sub\n"
       "Function Eco(v)\n"
       "  If IsObject(v) Then\n"
       "    If v.State = 0 Then\n      Eco = \"[fechado]\"\n    Else\n      Eco = \"[rs \" & v.RecordCount & \"]\"\n    End If\n"
       "  ElseIf TypeName(v) = \"String\" Then\n"
       "    Eco = Replace(Replace(v, vbCr, \"<CR>\"), vbLf, \"<LF>\")\n"
       "  Else\n    Eco = \"<\" & TypeName(v) & \">\" & v\n  End If\n"
       "End Function\n";
  return s;
}

QString DocumentoTest::procedimento(const QString& nome, int argumentos, const QMap<int, QString>& nomes,
                                   const QString& corpo) {
  QStringList lista;
  for (int i = 1; i <= argumentos; ++i) lista << nomes.value(i, QStringLiteral("p%1").arg(i));
  return "Sub " + nome + "(" + lista.join(", ") + ")\n" + corpo + "\nEnd Sub\n";
}

QString DocumentoTest::layoutEco(const QString& chave, const QString& nome, const QString& procedimento, int argumentos) {
  const QString caminho = arquivo(nome, eco(procedimento, argumentos).toUtf8());
  parametro(chave, caminho);
  return caminho;
}

QList<QMap<int, QString>> DocumentoTest::documentos() const {
  QList<QMap<int, QString>> docs;
  QMap<int, QString> atual;
  for (const QString& linha : vb::fromCp1252(impresso()).split('\n')) {
    if (linha == QLatin1String("--fim--")) {
      docs << atual;
      atual.clear();
      continue;
    }
    const int igual = linha.indexOf('=');
    if (igual > 0) atual.insert(linha.left(igual).toInt(), linha.mid(igual + 1));
  }
  return docs;
}

void DocumentoTest::gravaVenda() {
  cnnBanco.Execute(
      "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, col_codigo, cpr_num, ped_natoper, "
      "ped_nocomp, ped_data, ped_emissao, ped_entrega, ped_total, ped_subtotal, ped_difer, ped_auxiliar, ped_obs, "
      "ped_formapagto, ped_rom_ent, ped_status, med_crm, movto_seq, login_id) "
      "values (1, 1, 42, 'A', '123.456.789-09', 7, 3, '5102', '1', ?, ?, ?, 25.5, 27, -1.5, 77, ?, 2, 15, 2, '12345', 9, "
      "'caixa1')",
      {quando(2026, 1, 15, 10), quando(2026, 1, 15), quando(2026, 1, 20),
       QStringLiteral("Entregar à tarde\r\nPortão azul\nfundos")});
  cnnBanco.Execute(
      "insert into clifor (cf_docto, cf_nome, cf_cidadeent, cf_ufent, cf_cepent, cf_fone, cf_enderent, cf_codigo, "
      "cf_bairroent, cf_apelido, con_codigo, cf_cidade) values ('123.456.789-09', 'Maria José da Silva', 'Campinas', "
      "'SP', 13010000, '(19) 3232-0000', 'Rua das Flores, 10', '15', 'Centro', 'Mari', 0, 'Sumaré')");
  cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome) values (1, 7, 'João Vendedor')");
  cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome) values (1, 8, 'Ana Balcão')");
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao) values (1, 3, '30/60 dias')");
  cnnBanco.Execute(
      "insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr) values (1, '5102', '1', 'Venda de mercadoria')");
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade, prod_abrev) values "
                   "('789100', 'Dipirona 500mg', 'CX', 'DIPI')");
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade, prod_abrev) values "
                   "('789600', 'Soro', 'FR', 'SORO')");
  const struct {
    int item;
    const char* prod;
    double qtde, unit, total;
    int col;
  } itens[] = {{1, "789100", 2, 4.5, 9, 7}, {2, "789600", 1.5, 12, 18, 8}, {3, "789100", 1, 4.5, 4.5, 99}};
  for (const auto& i : itens)
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                     "item_qtde, item_vlunit, item_total, col_codigo, item_descr) values (1, 1, 42, 'A', ?, ?, ?, ?, ?, ?, '')",
                     {i.item, QString::fromLatin1(i.prod), i.qtde, i.unit, i.total, i.col});
  cnnBanco.Execute("insert into pedidos_manut_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                   "prod_codigo, man_qtde, man_valunit, man_total, col_codigo) values (1, 1, 42, 'A', 1, '789600', 1, 12, 12, '8')");
  const struct {
    int numero;
    QDateTime vencto;
    double valor;
    const char* condicao;
  } parcelas[] = {{1, quando(2026, 3, 15), 8.5, "000000001"},
                  {2, quando(2026, 2, 15), 1234.56, "000000001"},
                  {3, quando(2026, 4, 15), 1, "000000001"},
                  {4, quando(2026, 1, 15), 10, "000000002"}};
  for (const auto& p : parcelas)
    cnnBanco.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, "
                     "parc_vencto, parc_valor, parc_condicao) values (1, 1, 42, 'A', ?, ?, ?, ?)",
                     {p.numero, p.vencto, p.valor, QString::fromLatin1(p.condicao)});
  cnnBanco.Execute("insert into especies (esp_codigo, esp_descricao) values (1, 'Dinheiro')");
  cnnBanco.Execute("insert into mov_caixa (emp_codigo, login_id, cx_data, odc_num, movto_seq) values (1, 'caixa1', ?, 4, 9)",
                   {quando(2026, 1, 15, 10, 0, 5)});
  // another user's movement of the same sequence and time is not the sale's
  cnnBanco.Execute("insert into mov_caixa (emp_codigo, login_id, cx_data, odc_num, movto_seq) values (1, 'outro', ?, 4, 9)",
                   {quando(2026, 1, 15, 10, 0, 5)});
  for (const char* login : {"caixa1", "caixa1", "outro"})
    cnnBanco.Execute("insert into mov_caixa_esp (esp_codigo, emp_codigo, cx_data, login_id, esp_valor) values (1, 1, ?, ?, 30)",
                     {quando(2026, 1, 15, 10, 0, 5), QString::fromLatin1(login)});
  cnnBanco.Execute("insert into medicos (med_codigo, med_nome, med_crm) values (1, 'Dr. Paulo Souza', '12345')");
  cnnBanco.Execute("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, ped_numero, ped_compl) "
                   "values (1, 1, 300, 'B', 42, 'A')");
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_fantasia, emp_cgc) values (1, 'Farmácia Modelo', '12.345.678/0001-90')");
}

}  // namespace printingtest
