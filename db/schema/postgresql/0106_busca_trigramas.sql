-- The contains searches of the product windows (like '%text%' on the description and the
-- code) and the customer search by part of the name read a trigram index instead of the whole
-- table. pg_trgm is a trusted extension, made in public (where the schemas of one database
-- share it) or else in the current schema; where the login may not create it, the searches
-- work as before, without the index.
do $$
declare
  esquema text;
begin
  begin
    create extension if not exists pg_trgm schema public;
  exception when others then
    begin
      create extension if not exists pg_trgm;
    exception when others then
      raise notice 'pg_trgm não disponível: buscas por trecho sem índice';
    end;
  end;
  select n.nspname into esquema from pg_extension e join pg_namespace n on n.oid = e.extnamespace
   where e.extname = 'pg_trgm';
  if esquema is not null then
    execute format('create index produtos_descr_trgm on produtos using gin (prod_descr %I.gin_trgm_ops)', esquema);
    execute format('create index produtos_codigo_trgm on produtos using gin (prod_codigo %I.gin_trgm_ops)', esquema);
    execute format('create index clifor_nome_trgm on clifor using gin (upper(cf_nome) %I.gin_trgm_ops)', esquema);
  end if;
end $$;
