-- The mailing work table: one row per selected party and station (each station reads and writes
-- only its own rows). cf_status is the mark: 0 not marked, -1 marked.
create table spool_mala_direta (
  id            {{AUTO_ID}},
  cf_estacao    varchar(50)  not null,
  cf_docto      varchar(18),
  cf_nome       varchar(60),
  cf_ender      varchar(50),
  cf_bairro     varchar(30),
  cf_cep        integer,
  cf_cidade     varchar(30),
  cf_uf         varchar(20),
  cf_fone       varchar(15),
  cf_endercob   varchar(50),
  cf_bairrocob  varchar(30),
  cf_cepcob     integer,
  cf_cidadecob  varchar(30),
  cf_ufcob      varchar(20),
  cf_insest     varchar(20),
  cf_codigo     varchar(20),
  cf_nascimento timestamp,
  cf_status     smallint     not null default 0
);
create index spool_mala_direta_estacao on spool_mala_direta (cf_estacao, cf_status);
