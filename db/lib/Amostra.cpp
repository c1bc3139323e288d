#include "db/lib/Amostra.h"

#include "common/Sessao.h"
#include "common/parametros/Catalogo.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/App.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace Amostra {

namespace {

int conta(db::Connection& cn, const QString& sql, const QVariantList& p = {}) {
  db::Recordset rs;
  rs.Open(sql, cn, db::Mode::Static, p);
  return rs.value(0).toInt();
}

// Copies every file of a resource folder into a folder; a file already there is the
// installation's own and stays.
void copiaSemSobrepor(const QString& origem, const QString& destino) {
  const QDir de(origem);
  QDir().mkpath(destino);
  for (const QString& nome : de.entryList(QDir::Files)) {
    const QString alvo = QDir(destino).filePath(nome);
    if (QFile::exists(alvo)) continue;
    QFile::copy(de.filePath(nome), alvo);
    QFile::setPermissions(alvo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
  }
}

// A text file as the update tools write it (Windows-1252, CR LF), when it is missing.
void gravaTextoSemSobrepor(const QString& caminho, const QStringList& linhas) {
  if (QFile::exists(caminho)) return;
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(vb::toCp1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The sample logo of the report header (3.5 x 1.5, as the header's picture): a green cross
// on a light panel, drawn without fonts so that it needs no display.
void gravaLogoSemSobrepor(const QString& caminho) {
  if (QFile::exists(caminho)) return;
  QImage logo(280, 120, QImage::Format_RGB32);
  logo.fill(Qt::white);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fundo(0, 0, 280, 0);
  fundo.setColorAt(0, QColor(225, 242, 230));
  fundo.setColorAt(1, Qt::white);
  p.setPen(Qt::NoPen);
  p.setBrush(fundo);
  p.drawRoundedRect(QRectF(4, 4, 272, 112), 14, 14);
  p.setBrush(QColor(0, 140, 70));
  p.drawRoundedRect(QRectF(48, 16, 28, 88), 5, 5);
  p.drawRoundedRect(QRectF(18, 46, 88, 28), 5, 5);
  p.setBrush(QColor(0, 90, 160));
  for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(128, 30 + i * 24, 130 - i * 30, 12), 6, 6);
  p.end();
  logo.save(caminho, "BMP");
}

// What the change history opens: Atualiza.dat where parameter 0/"47" points by default (the
// parent of the program folder), whose fourth line names the folder of Alteracao.txt; a
// sample Alteracao.txt; and the logo of the report header. A file already there stays.
void preparaHistorico(const QString& raiz) {
  const QString pasta = QDir(raiz).filePath(QStringLiteral("atualizacoes"));
  QDir().mkpath(pasta);
  gravaTextoSemSobrepor(QDir(raiz).filePath(QStringLiteral("Atualiza.dat")),
                        {QStringLiteral("Vesk"), QStringLiteral("3.2.00"), QStringLiteral("31/03/2025"),
                         QDir::toNativeSeparators(pasta), QStringLiteral("fim")});
  QFile amostra(QStringLiteral(":/db/sample/historico/Alteracao.txt"));
  if (amostra.open(QIODevice::ReadOnly))
    gravaTextoSemSobrepor(QDir(pasta).filePath(QStringLiteral("Alteracao.txt")),
                          QString::fromUtf8(amostra.readAll()).split(u'\n', Qt::SkipEmptyParts));
  gravaLogoSemSobrepor(QDir(raiz).filePath(QStringLiteral("logorel.bmp")));
}

}  // namespace

QString PreparaRaiz(const QString& raiz, const QString& conexao) {
  QDir().mkpath(raiz);
  QDir().mkpath(QDir(raiz).filePath(QStringLiteral("bin")));
  const QString ini = QDir(raiz).filePath("vesk.ini");
  const QString texto = conexao.isEmpty() ? QStringLiteral("Provider=SQLite;Data Source=vesk.db") : conexao;
  if (!QFile::exists(ini)) {
    // It holds the connection text, password included: the owner's alone from the start
    // (rewrites keep the mode).
    QFile vazio(ini);
    if (!vazio.open(QIODevice::WriteOnly)) throw vb::Error(vb::ErrPermissionDenied, QStringLiteral("Não foi possível criar ") + ini);
    vazio.close();
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString banco = texto.contains("PostgreSQL", Qt::CaseInsensitive) ? "PostgreSQL" : "SQLite";
    settings::IniFile::write(ini, "Conexao", "Banco", banco);
    settings::IniFile::write(ini, "Conexao", banco, texto);
    settings::IniFile::write(ini, "Conexao", "Owner", "veskdm");
    settings::IniFile::write(ini, "Conexao", "Nome", QHostInfo::localHostName());
  }
  const QString inst = QDir(raiz).filePath("instalacao.ini");
  if (!QFile::exists(inst)) {
    QFile::copy(":/db/sample/instalacao.ini", inst);
    QFile::setPermissions(inst, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  // The default print layouts, in the folder the layout parameters name ("../dados" from
  // the program folder); a layout already there is the installation's own and stays.
  copiaSemSobrepor(QStringLiteral(":/db/sample/layouts"), QDir(raiz).filePath("dados"));
  // The query windows' column layouts, in the layouts folder beside the program folder.
  copiaSemSobrepor(QStringLiteral(":/db/sample/grades"), QDir(raiz).filePath("layouts"));
  preparaHistorico(raiz);
  return settings::IniFile::read(ini, "Conexao", settings::IniFile::read(ini, "Conexao", "Banco"));
}

QStringList CopiaProgramas(const QString& origem, const QString& raiz) {
  const QString bin = QDir(raiz).filePath(QStringLiteral("bin"));
  QDir().mkpath(bin);
  if (QFileInfo(origem).canonicalFilePath() == QFileInfo(bin).canonicalFilePath()) return {};
  QStringList copiados;
  for (const QString& nome : {QStringLiteral("VeskVendas"), QStringLiteral("VeskCadastros")}) {
    const QString de = QDir(origem).filePath(nome);
    if (!QFileInfo(de).isExecutable()) continue;
    const QString para = QDir(bin).filePath(nome);
    QFile::remove(para);
    if (!QFile::copy(de, para))
      throw vb::Error(vb::ErrPermissionDenied, QStringLiteral("Não foi possível copiar %1 para %2.").arg(de, bin));
    copiados << para;
  }
  return copiados;
}

namespace {

vb::Currency reais(qint64 centavos) { return vb::Currency::fromRaw(centavos * 100); }

// Adds the rows when the company has none of the table's: a register the installation
// already filled stays as it is.
bool vazia(db::Connection& cn, const QString& tabela, bool porEmpresa = true) {
  return porEmpresa ? conta(cn, "select count(*) from " + tabela + " where emp_codigo = ?", {1}) == 0
                    : conta(cn, "select count(*) from " + tabela) == 0;
}

// Price tables, products with their details and prices in both establishments, customers,
// sellers, payment conditions with their terms, a card terminal, the payment species.
void carregaCadastros(db::Connection& cn) {
  const QDateTime agora = QDateTime::currentDateTime();
  if (vazia(cn, "tab_precos"))
    for (const auto& [tab, descr] : {std::pair{1, "VAREJO"}, std::pair{2, "CONVÊNIOS"}})
      cn.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado, dat_alteracao) "
                 "values (?, ?, ?, ?, ?)",
                 {1, tab, QString::fromUtf8(descr), QStringLiteral("N"), agora});
  if (vazia(cn, "departamentos"))
    for (const auto& [dep, descr] : {std::pair{1, "MEDICAMENTOS"}, std::pair{2, "PERFUMARIA E HIGIENE"}})
      cn.Execute("insert into departamentos (emp_codigo, dep_codigo, dep_descr, dep_desabilitado) values (?, ?, ?, ?)",
                 {1, dep, QString::fromUtf8(descr), QStringLiteral("N")});
  if (vazia(cn, "especies", false))
    for (const auto& [esp, descr, cheque] :
         {std::tuple{1, "DINHEIRO", "N"}, std::tuple{2, "CHEQUE", "S"}, std::tuple{3, "CARTÃO", "N"}})
      cn.Execute("insert into especies (esp_codigo, esp_descr, esp_descricao, esp_cheque, esp_desabilitado, dat_alteracao) "
                 "values (?, ?, ?, ?, ?, ?)",
                 {esp, QString::fromUtf8(descr), QString::fromUtf8(descr), QString::fromLatin1(cheque), QStringLiteral("N"), agora});

  struct Produto {
    const char* codigo;
    const char* descr;
    const char* abrev;
    const char* tipo;  // "P" product, "S" service
    int dep;
    qint64 custo, varejo, convenio;  // centavos
    int estoque1, estoque2;
  };
  const Produto produtos[] = {
      {"1001", "DIPIRONA SÓDICA 500MG 10 COMPRIMIDOS", "DIPIRONA 500", "P", 1, 250, 590, 531, 40, 15},
      {"1002", "PARACETAMOL 750MG 20 COMPRIMIDOS", "PARACETAMOL 750", "P", 1, 380, 890, 801, 30, 10},
      {"1003", "PROTETOR SOLAR FPS 30 120ML", "PROTETOR FPS30", "P", 2, 2150, 4590, 4590, 8, 4},
      {"1004", "ESCOVA DENTAL MACIA", "ESCOVA MACIA", "P", 2, 310, 790, 790, 25, 12},
      {"9001", "APLICAÇÃO DE INJETÁVEL", "APLIC INJETAVEL", "S", 1, 0, 1000, 1000, 0, 0},
  };
  if (conta(cn, "select count(*) from produtos") == 0) {
    for (const Produto& p : produtos) {
      cn.Execute("insert into produtos (prod_codigo, prod_descr, prod_abrev, prod_unidade, prod_tipo, prod_uso_continuo, "
                 "prod_controlado, prod_qtde_emb, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QString::fromLatin1(p.codigo), QString::fromUtf8(p.descr), QString::fromUtf8(p.abrev),
                  QStringLiteral("UN"), QString::fromLatin1(p.tipo), QStringLiteral("N"), QStringLiteral("N"), 1, agora});
      for (int est : {1, 2}) {
        const int estoque = est == 1 ? p.estoque1 : p.estoque2;
        const qint64 margem = p.custo ? (p.varejo - p.custo) * 100 / p.custo : 0;  // whole percent
        cn.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_estatual, "
                   "prod_estini, prod_estmin, prod_estmax, prod_cusme, prod_cusini, prod_ultcusme, prod_margem, "
                   "prod_situacao, prod_bloq_compra, prod_ecf, dat_alteracao) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {1, est, QString::fromLatin1(p.codigo), p.dep, estoque, estoque, 2, estoque * 3, reais(p.custo),
                    reais(p.custo), reais(p.custo), vb::Currency(margem), QStringLiteral("A"), QStringLiteral("N"),
                    // The fiscal printer's totaliser: medicines under tax substitution, the rest at 18%.
                    QString::fromLatin1(*p.tipo == 'S' ? "S06" : p.dep == 1 ? "FF" : "T01"), agora});
        for (int tab : {1, 2})
          cn.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto, "
                     "dat_alteracao) values (?, ?, ?, ?, ?, ?, ?)",
                     {1, est, QString::fromLatin1(p.codigo), tab, reais(tab == 1 ? p.varejo : p.convenio), vb::Currency(0),
                      agora});
      }
    }
  }

  // Two customers and the card administrator that the terminal names.
  const QString administradora = QStringLiteral("11.222.333/0001-81");
  if (conta(cn, "select count(*) from clifor") == 0) {
    struct Parte {
      QString docto;
      int tipo, status;
      const char *nome, *ender, *bairro;
      int cep;
      const char* fone;
    };
    const Parte partes[] = {
        {QStringLiteral("529.982.247-25"), 0, 4, "MARIA APARECIDA DA SILVA", "RUA DAS FLORES, 120", "CENTRO", 13010001,
         "(19) 3232-1010"},
        {QStringLiteral("111.444.777-35"), 0, 4, "JOSÉ CARLOS PEREIRA", "AV. BRASIL, 455", "JARDIM AMÉRICA", 13020002,
         "(19) 3232-2020"},
        {administradora, 1, 2, "ADMINISTRADORA DE CARTÕES MODELO LTDA.", "AV. PAULISTA, 1000", "BELA VISTA", 1310100,
         "(11) 3000-3000"},
    };
    for (const Parte& c : partes) {
      // The delivery address is the main one (the sale's nature follows its state).
      const QString cidade = c.tipo == 1 ? QStringLiteral("SÃO PAULO") : QStringLiteral("CAMPINAS");
      cn.Execute("insert into clifor (cf_docto, cf_tipo_docto, cf_status, cf_nome, cf_apelido, cf_ender, cf_bairro, cf_cep, "
                 "cf_cidade, cf_uf, cf_enderent, cf_bairroent, cf_cepent, cf_cidadeent, cf_ufent, cf_pais, cf_fone, "
                 "cf_datacad, cf_limite, cf_desabilitado, dat_alteracao) "
                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {c.docto, c.tipo, c.status, QString::fromUtf8(c.nome), QString::fromUtf8(c.nome).section(' ', 0, 0),
                  QString::fromUtf8(c.ender), QString::fromUtf8(c.bairro), c.cep, cidade, QStringLiteral("SP"),
                  QString::fromUtf8(c.ender), QString::fromUtf8(c.bairro), c.cep, cidade, QStringLiteral("SP"),
                  QStringLiteral("BRASIL"), QString::fromLatin1(c.fone), agora.date(), reais(c.tipo == 1 ? 0 : 50000),
                  QStringLiteral("N"), agora});
    }
  }
  if (vazia(cn, "colaboradores"))
    for (const auto& [col, nome, apelido] :
         {std::tuple{1, "ANA PAULA SOUZA", "ANA"}, std::tuple{2, "CARLOS EDUARDO LIMA", "CARLOS"}})
      cn.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_apelido, col_status, col_desabilitado, "
                 "col_comissao, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?)",
                 {1, col, QString::fromUtf8(nome), QString::fromLatin1(apelido), QStringLiteral("V"), QStringLiteral("N"),
                  vb::Currency(2), agora});
  if (vazia(cn, "pos"))
    cn.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, cf_docto, pos_descricao, pos_abrev, pos_ultdocto, "
               "pos_conta_vencida, pos_desabilitado, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {1, 1, 1, administradora, QStringLiteral("CARTÃO MODELO"), QStringLiteral("CARTAO"), 0, QStringLiteral("N"),
                QStringLiteral("N"), agora});
  // What a counter sale chooses from: natures of operation (complement "1", as the default
  // natures of the in-state and out-of-state parameters name them), the state's taxes of each product, a delivery fee, the cash-desk operation of
  // sales, the kinds of return, a driver and a vehicle.
  if (vazia(cn, "nat_operacao"))
    for (const auto& [cod, descr, tipo, fatura] : {std::tuple{"5102", "VENDA DE MERCADORIA", 1, 1},
                                                   std::tuple{"6102", "VENDA FORA DO ESTADO", 1, 1},
                                                   std::tuple{"5949", "REMESSA SEM FATURAMENTO", 1, 0},
                                                   std::tuple{"1202", "DEVOLUÇÃO DE VENDA", 0, 1}})
      cn.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_fatura, no_estoque, "
                 "no_desabilitado, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {1, QString::fromLatin1(cod), QStringLiteral("1"), QString::fromUtf8(descr), tipo, fatura, 1, QStringLiteral("N"),
                  agora});
  if (vazia(cn, "impostos"))
    for (const Produto& p : produtos)
      for (int est : {1, 2})
        if (*p.tipo == 'P') cn.Execute("insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_clasfiscal, imp_uf, imp_icms, "
                   "imp_redicms, imp_sittrib, imp_aipi, imp_vipi) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {1, est, QString::fromLatin1(p.codigo), QStringLiteral("30049099"), QStringLiteral("SP"),
                    vb::Currency(p.dep == 1 ? 18 : 25), vb::Currency(0), QStringLiteral("000"), vb::Currency(0),
                    vb::Currency(0)});
  if (vazia(cn, "taxas"))
    cn.Execute("insert into taxas (emp_codigo, est_codigo, tax_codigo, tax_descricao, tax_aliquota, tax_tipo, "
               "tax_desabilitado) values (?, ?, ?, ?, ?, ?, ?)",
               {1, 1, 1, QStringLiteral("TAXA DE ENTREGA"), vb::Currency(5), QStringLiteral("T"), QStringLiteral("N")});
  if (vazia(cn, "operacoes_dc", false))
    for (const auto& [num, descr, classe] :
         {std::tuple{1, "VENDA NO BALCÃO", 1}, std::tuple{2, "SANGRIA", 0}})
      cn.Execute("insert into operacoes_dc (odc_num, odc_tipo, odc_descr, odc_descricao, odc_classe, odc_desabilitado, "
                 "dat_alteracao) values (?, ?, ?, ?, ?, ?, ?)",
                 {num, QStringLiteral("C"), QString::fromUtf8(descr), QString::fromUtf8(descr), classe,
                  QStringLiteral("N"), agora});
  if (vazia(cn, "tipo_manutencao", false))
    for (const auto& [man, descr] : {std::pair{1, "TROCA"}, std::pair{2, "PRODUTO AVARIADO"}})
      cn.Execute("insert into tipo_manutencao (man_codigo, man_descr, man_descricao, man_desabilitado, dat_alteracao) "
                 "values (?, ?, ?, ?, ?)",
                 {man, QString::fromUtf8(descr), QString::fromUtf8(descr), QStringLiteral("N"), agora});
  if (vazia(cn, "motoristas"))
    cn.Execute("insert into motoristas (emp_codigo, mot_codigo, mot_nome, mot_desabilitado) values (?, ?, ?, ?)",
               {1, 1, QStringLiteral("JOÃO BATISTA ENTREGAS"), QStringLiteral("N")});
  if (vazia(cn, "veiculos"))
    cn.Execute("insert into veiculos (emp_codigo, veic_codigo, veic_placa, veic_marca, veic_modelo, veic_desabilitado) "
               "values (?, ?, ?, ?, ?, ?)",
               {1, 1, QStringLiteral("ABC1D23"), QStringLiteral("HONDA"), QStringLiteral("CG 160"), QStringLiteral("N")});
  // Cash received at the desk ("000000002") and 30/60 days on credit ("000000001"), in two
  // equal terms.
  if (vazia(cn, "cond_pagto")) {
    struct Condicao {
      int num;
      const char* descr;
      QList<std::pair<int, int>> prazos;  // days, percent
    };
    const Condicao condicoes[] = {{1, "À VISTA", {{0, 100}}}, {2, "30/60 DIAS", {{30, 50}, {60, 50}}}};
    for (const Condicao& c : condicoes) {
      cn.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_apartir, "
                 "cpr_carencia, cpr_vencto, cpr_desabilitado, cpr_dia_mes, cpr_taxa, cpr_pos, cpr_perm_parc, dat_alteracao) "
                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {1, c.num, QString::fromUtf8(c.descr), QStringLiteral("+"), vb::Currency(0), QStringLiteral("P"),
                  QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("D"), vb::Currency(0), 0,
                  QStringLiteral("S"), agora});
      for (int i = 0; i < c.prazos.size(); ++i)
        cn.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc, cpr_condicao) "
                   "values (?, ?, ?, ?, ?, ?)",
                   {1, c.num, i + 1, c.prazos[i].first, vb::Currency(c.prazos[i].second),
                    QString::fromLatin1(c.prazos[i].first == 0 ? "000000002" : "000000001")});
    }
  }
}

}  // namespace

Resultado CarregaAmostra(db::Connection& cn, bool novaSenha, bool cadastros) {
  Resultado r;
  r.login = QStringLiteral("supervisor");
  cn.BeginTrans();
  try {
    if (conta(cn, "select count(*) from empresa") == 0)
      cn.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia, emp_uf) values (?, ?, ?, ?)",
                 {1, QStringLiteral("Farmácia Modelo Ltda."), QStringLiteral("Farmácia Modelo"), QStringLiteral("SP")});
    if (conta(cn, "select count(*) from estabelecimentos") == 0)
      for (const auto& [est, nome] : {std::pair{1, "Farmácia Modelo - Centro"}, std::pair{2, "Farmácia Modelo - Bairro"}})
        cn.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_desabilitado) "
                   "values (?, ?, ?, ?)",
                   {1, est, QString::fromUtf8(nome), QStringLiteral("N")});
    const bool existe = conta(cn, "select count(*) from usuario_system where login_id = ?", {r.login}) > 0;
    if (!existe || novaSenha) {
      r.senha = crypto::RandomPassword(10);
      if (existe)
        cn.Execute("update usuario_system set senha = ?, supervisor = 1 where login_id = ?",
                   {crypto::HashPassword(r.senha), r.login});
      else
        cn.Execute("insert into usuario_system (login_id, senha, supervisor) values (?, ?, 1)",
                   {r.login, crypto::HashPassword(r.senha)});
      r.supervisorCriado = true;
    }
    // The versions of the server updates' data (agreement companies, products): the updates
    // write these rows and never create them.
    for (const char* codigo : {"31", "32"})
      if (conta(cn, "select count(*) from parametros where par_tabela = ? and par_posicao = ? and par_estacao = ?",
                {9, QString::fromLatin1(codigo), QStringLiteral("GERAL")}) == 0)
        cn.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, ?, ?)",
                   {9, QString::fromLatin1(codigo), QStringLiteral("GERAL"), QStringLiteral("00000000")});
    if (cadastros) {
      carregaCadastros(cn);
      // Today's cash drawer, open, for the supervisor.
      const QDate hoje = QDate::currentDate();
      if (conta(cn, "select count(*) from caixas_status where emp_codigo = ? and login_id = ? and cx_data = ?",
                {1, r.login, hoje}) == 0)
        cn.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (?, ?, ?, ?, ?)",
                   {1, r.login, hoje, QStringLiteral("A"), vb::Currency(0)});
    }
    cn.CommitTrans();
  } catch (...) {
    cn.RollbackTrans();
    throw;
  }
  return r;
}

void MesclaParametros(const QString& raiz) {
  ui::App::setPath(QDir(raiz).filePath(QStringLiteral("bin")));
  db::Recordset rs;
  rs.Open("select emp_codigo, est_codigo from estabelecimentos order by emp_codigo, est_codigo", cnnBanco, db::Mode::Static);
  QList<std::pair<short, short>> estabs;
  for (; !rs.Eof(); rs.MoveNext()) estabs.append({short(rs.value(0).toInt()), short(rs.value(1).toInt())});
  rs.Close();
  for (const auto& [emp, est] : estabs) {
    intEmpresa = emp;
    intEstab = est;
    if (!Catalogo::Mescla(Catalogo::Monta(emp, est)))
      throw vb::Error(vb::ErrDatabase, QStringLiteral("Não foi possível atualizar a tabela de parâmetros."));
  }
}

}  // namespace Amostra
