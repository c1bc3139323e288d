-- Keep the search copies (comum/0110_busca_sem_acentos) of the names and descriptions: the
-- accented letters of Portuguese and their neighbours replaced by the bare letter, then capitals,
-- with the trigram indexes of the contains searches (0106) over the copies.

create or replace function vesk_texto_busca(t text) returns text language sql immutable parallel safe as $$
  select upper(translate(t, 'àáâãäåçèéêëìíîïñòóôõöùúûüýÿÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ', 'aaaaaaceeeeiiiinooooouuuuyyAAAAAACEEEEIIIINOOOOOUUUUY'))
$$;

create or replace function clifor_nome_busca() returns trigger language plpgsql as $$
begin
  new.cf_nome_busca := vesk_texto_busca(new.cf_nome);
  return new;
end $$;
create trigger clifor_nome_busca before insert or update of cf_nome, cf_nome_busca on clifor
  for each row execute function clifor_nome_busca();

create or replace function produtos_descr_busca() returns trigger language plpgsql as $$
begin
  new.prod_descr_busca := vesk_texto_busca(new.prod_descr);
  return new;
end $$;
create trigger produtos_descr_busca before insert or update of prod_descr, prod_descr_busca on produtos
  for each row execute function produtos_descr_busca();

update clifor set cf_nome_busca = vesk_texto_busca(cf_nome);
update produtos set prod_descr_busca = vesk_texto_busca(prod_descr);

-- The searches read the copies: the indexes of the upper-cased texts serve nothing more.
drop index if exists produtos_descr_maiusculas_trgm;
drop index if exists clifor_nome_trgm;
do $$
declare
  esquema text;
begin
  select n.nspname into esquema from pg_extension e join pg_namespace n on n.oid = e.extnamespace
   where e.extname = 'pg_trgm';
  if esquema is not null then
    execute format('create index clifor_nome_busca_trgm on clifor using gin (cf_nome_busca %I.gin_trgm_ops)', esquema);
    execute format('create index produtos_descr_busca_trgm on produtos using gin (prod_descr_busca %I.gin_trgm_ops)', esquema);
  end if;
end $$;
