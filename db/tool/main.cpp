// veskdb: creates or upgrades a database of the suite and prepares a new installation.
//
//   veskdb aplica  --conexao "<connection text>"     create or upgrade the schema
//   veskdb instala --raiz <folder> [--conexao "..."] [--nova-senha]
//        writes vesk.ini, instalacao.ini and the sample files (layouts, change history,
//        report logo) when missing, upgrades the database and loads the sample company,
//        establishment and supervisor (printing a new password)

#include "db/lib/Amostra.h"
#include "db/lib/Schema.h"
#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  app.setApplicationName("veskdb");
  QCommandLineParser p;
  p.setApplicationDescription("Banco de dados do Vesk: criação, atualização e instalação de exemplo.");
  p.addHelpOption();
  p.addPositionalArgument("comando", "aplica | instala");
  p.addOption({"conexao", "Texto de conexão (Provider=...;...).", "texto"});
  p.addOption({"raiz", "Pasta da instalação (onde ficam vesk.ini e o banco SQLite).", "pasta"});
  p.addOption({"nova-senha", "Gera uma nova senha para o supervisor de exemplo."});
  p.process(app);

  QTextStream out(stdout), err(stderr);
  const QStringList args = p.positionalArguments();
  const QString cmd = args.value(0);
  try {
    db::Connection cn;
    if (cmd == "aplica") {
      if (!p.isSet("conexao")) { err << "Informe --conexao.\n"; return 2; }
      cn.Open(p.value("conexao"), QDir::currentPath());
      for (const QString& a : Schema::Aplica(cn)) out << "aplicado: " << a << "\n";
      out << "Esquema atualizado.\n";
      return 0;
    }
    if (cmd == "instala") {
      if (!p.isSet("raiz")) { err << "Informe --raiz.\n"; return 2; }
      const QString raiz = QDir(p.value("raiz")).absolutePath();
      const QString texto = Amostra::PreparaRaiz(raiz, p.value("conexao"));
      cn.Open(texto, raiz);
      for (const QString& a : Schema::Aplica(cn)) out << "aplicado: " << a << "\n";
      const auto r = Amostra::CarregaAmostra(cn, p.isSet("nova-senha"));
      out << "Instalação pronta em " << raiz << "\n";
      if (r.supervisorCriado)
        out << "Usuário supervisor: " << r.login << "   senha: " << r.senha << "\n";
      else
        out << "Usuário supervisor: " << r.login << " (senha já definida; use --nova-senha para trocar)\n";
      return 0;
    }
    err << "Comando desconhecido. Use: veskdb aplica | instala (--help).\n";
    return 2;
  } catch (const vb::Error& e) {
    err << "Erro: " << e.description() << "\n";
    return 1;
  }
}
